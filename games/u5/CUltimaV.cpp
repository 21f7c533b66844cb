#include "games/u5/CUltimaV.h"

namespace {

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima V", ":/res/ultima5.png");
        profile.OpenFilter = "Ultima V Saved Game | saved*.*||";
        profile.SaveAsFilter = "Ultima V Saved Game | party*.*||";
        profile.SaveAsExtension = "gam";
        profile.FileDescription = "an Ultima V saved game";
        return profile;
    }();
    return profile;
}

} // namespace

CUltimaV::CUltimaV(QWidget* parent) : CEditorPage(PageProfile(), parent) {}

std::vector<ControlSpec> CUltimaV::PageControls() const {
    return {};
}

void CUltimaV::DeclareExchange(DataExchange& exchange) {
    exchange.Text(PageControl::Status, StatusText);
}

void CUltimaV::DeclareMapping(FieldMapping&) {}
