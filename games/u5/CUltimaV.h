#pragma once

#include "games/u5/CFile_Data_U5.h"
#include "pages/CEditorPage.h"

// The Ultima V tab.
class CUltimaV final : public CEditorPage {
    Q_OBJECT

public:
    explicit CUltimaV(QWidget* parent = nullptr);

protected:
    SavedGameFile& Record() override { return SavedGame; }
    std::vector<ControlSpec> PageControls() const override;
    void DeclareExchange(DataExchange& exchange) override;
    void DeclareMapping(FieldMapping& mapping) override;

private:
    CFile_Data_U5 SavedGame;
};
