#pragma once

#include "games/u2/CFile_Data_U2.h"
#include "pages/CEditorPage.h"

// The Ultima II tab.
class CUltimaII final : public CEditorPage {
    Q_OBJECT

public:
    explicit CUltimaII(QWidget* parent = nullptr);

protected:
    SavedGameFile& Record() override { return SavedGame; }
    std::vector<ControlSpec> PageControls() const override;
    void DeclareExchange(DataExchange& exchange) override;
    void DeclareMapping(FieldMapping& mapping) override;

private:
    CFile_Data_U2 SavedGame;
};
