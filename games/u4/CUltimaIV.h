#pragma once

#include "games/u4/CFile_Data_U4.h"
#include "pages/CEditorPage.h"

// The Ultima IV tab.
class CUltimaIV final : public CEditorPage {
    Q_OBJECT

public:
    explicit CUltimaIV(QWidget* parent = nullptr);

protected:
    SavedGameFile& Record() override { return SavedGame; }
    std::vector<ControlSpec> PageControls() const override;
    void DeclareExchange(DataExchange& exchange) override;
    void DeclareMapping(FieldMapping& mapping) override;

private:
    CFile_Data_U4 SavedGame;
};
