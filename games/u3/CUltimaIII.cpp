#include "games/u3/CUltimaIII.h"

namespace {

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima III", ":/res/ultima3.png");
        profile.OpenFilter = "Ultima III Saved Game | party*.*||";
        profile.SaveAsFilter = "Ultima III Saved Game | party*.*||";
        profile.SaveAsExtension = "ult";
        profile.FileDescription = "an Ultima III party file";
        return profile;
    }();
    return profile;
}

} // namespace

CUltimaIII::CUltimaIII(QWidget* parent) : CEditorPage(PageProfile(), parent) {}

std::vector<ControlSpec> CUltimaIII::PageControls() const {
    return {};
}

void CUltimaIII::DeclareExchange(DataExchange& exchange) {
    exchange.Text(PageControl::Status, StatusText);
}

void CUltimaIII::DeclareMapping(FieldMapping&) {}
