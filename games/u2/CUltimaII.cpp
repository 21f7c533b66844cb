#include "games/u2/CUltimaII.h"

namespace {

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima II", ":/res/ultima2.png");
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
    return {};
}

void CUltimaII::DeclareExchange(DataExchange& exchange) {
    exchange.Text(PageControl::Status, StatusText);
}

void CUltimaII::DeclareMapping(FieldMapping&) {}
