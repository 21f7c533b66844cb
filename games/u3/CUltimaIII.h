#pragma once

#include "games/u3/CFile_Data_U3.h"
#include "pages/CEditorPage.h"

// The Ultima III tab.
class CUltimaIII final : public CEditorPage {
    Q_OBJECT

public:
    explicit CUltimaIII(QWidget* parent = nullptr);

protected:
    SavedGameFile& Record() override { return SavedGame; }
    std::vector<ControlSpec> PageControls() const override;
    void DeclareExchange(DataExchange& exchange) override;
    void DeclareMapping(FieldMapping& mapping) override;

private:
    CFile_Data_U3 SavedGame;
};
