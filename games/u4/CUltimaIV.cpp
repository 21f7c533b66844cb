#include "games/u4/CUltimaIV.h"

namespace {

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima IV", ":/res/ultima4.png");
        profile.OpenFilter = "Ultima IV Saved Game | party*.*||";
        profile.SaveAsFilter = "Ultima IV Saved Game | party*.*||";
        profile.SaveAsExtension = "sav";
        profile.LoadFailText = "File not opened";
        profile.SaveAsFailText = "    Error ! Can't save file";
        profile.SaveAsCancelText = "File not saved";
        profile.FileDescription = "an Ultima IV party file";
        return profile;
    }();
    return profile;
}

} // namespace

CUltimaIV::CUltimaIV(QWidget* parent) : CEditorPage(PageProfile(), parent) {}

std::vector<ControlSpec> CUltimaIV::PageControls() const {
    return {};
}

void CUltimaIV::DeclareExchange(DataExchange& exchange) {
    exchange.Text(PageControl::Status, StatusText);
}

void CUltimaIV::DeclareMapping(FieldMapping&) {}
