#include "games/u2/CUltimaII.h"

namespace {

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima II");
        profile.OpenFilter = "Ultima II Saved Game | player*||";
        profile.SaveAsFilter = "Ultima II Saved Game | player*||";
        profile.SaveAsExtension = "u1";
        profile.FileDescription = "an Ultima II player file";
        return profile;
    }();
    return profile;
}

} // namespace

CUltimaII::CUltimaII(QWidget* parent) : CEditorPage(PageProfile(), parent) {}

std::vector<ControlSpec> CUltimaII::PageControls() const {
    return {
        {.Id = PageControl::Picture,
         .Kind = ControlKind::Picture,
         .Text = ":/res/ultima2.png",
         .X = 372,
         .Y = 13,
         .W = 100,
         .H = 135,
         .AccessibleName = "Ultima II"},
    };
}

void CUltimaII::DeclareExchange(DataExchange& exchange) {
    exchange.Text(PageControl::Status, StatusText);
}

void CUltimaII::DeclareMapping(FieldMapping&) {}
