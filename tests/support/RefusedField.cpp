#include "tests/support/RefusedField.h"

#include "tests/support/PageDriver.h"
#include "tests/support/TestBytes.h"

namespace {

// A box's tick or a list's entry.
std::string Shown(PageDriver<CEditorPage>& driver, int id) {
    if (qobject_cast<QCheckBox*>(driver.page().Control(id)))
        return driver.Checked(id) ? "ticked" : "clear";
    return driver.Text(id).toStdString();
}

void ClickOrPick(PageDriver<CEditorPage>& driver, const RefusedFieldCase& row) {
    if (row.Entry)
        driver.Pick(row.Control, row.Entry);
    else
        driver.Click(row.Control);
}

} // namespace

// The refusal is told again and the control shows what it showed, so the record never takes
// the click; once the field holds a value the page takes, the same click goes through.
TEST_P(RefusedField, AClickOrPickMeanwhileIsUndone) {
    const RefusedFieldCase& row = GetParam();
    const QByteArray zeros(row.FileSize, '\0');
    PageDriver<CEditorPage> driver(row.Make, "SAVED", zeros);
    const QString path = driver.OpenWith();
    const std::string before = Shown(driver, row.Control);

    driver.Type(row.Field, "150");
    ASSERT_EQ(driver.Dialogs.Messages.size(), 1);
    ClickOrPick(driver, row);
    EXPECT_EQ(driver.Dialogs.Messages.size(), 2);
    EXPECT_EQ(Shown(driver, row.Control), before);

    driver.Type(row.Field, "0");
    EXPECT_TRUE(TestBytes::SameBytes(driver.SaveAndRead(path), zeros));
    ClickOrPick(driver, row);
    EXPECT_NE(Shown(driver, row.Control), before);
    QByteArray expected = zeros;
    expected[row.Offset] = char(row.Byte);
    EXPECT_TRUE(TestBytes::SameBytes(driver.SaveAndRead(path), expected));
}
