#include "formats/QuotedInput.h"
#include "tests/support/PrintText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString Forty(QuotedInput::Longest, 'A');

// Values and keys up to Longest characters are named whole, as they always were; a longer one
// by its start, quoted, and its size.
TEST(QuotedInput, NamesAShortValueWholeAndALongOneByItsStartAndSize) {
    const QString pair = QStringLiteral("\U0001F600");
    const struct {
        QJsonValue Value;
        QString Quoted;
    } cases[] = {
        {"Wizard", "\"Wizard\""},
        {200, "200"},
        {true, "true"},
        {QJsonValue::Null, "null"},
        {"Io\u0001lo", "\"Io\\u0001lo\""},
        {Forty, '"' + Forty + '"'},
        {Forty + "B", '"' + Forty + "\"... (a text of 41 characters)"},
        {QString(3 * 1024 * 1024, 'A'), '"' + Forty + "\"... (a text of 3,145,728 characters)"},
        // A pair of surrogates across the cut goes whole or not at all.
        {Forty.left(QuotedInput::Longest - 1) + pair,
         '"' + Forty.left(QuotedInput::Longest - 1) + "\"... (a text of 41 characters)"},
        {QJsonArray{1, 2}, "[1,2]"},
        {QJsonArray::fromStringList(QStringList(20, "x")),
         R"(["x","x","x","x","x","x","x","x","x","x"... (an array of 20 values))"},
        {QJsonArray{Forty},
         '[' + ('"' + Forty).left(QuotedInput::Longest - 1) + "... (an array of 1 value)"},
        {QJsonObject{{"name", Forty}},
         R"({"name":")" + Forty.left(QuotedInput::Longest - 9) + "... (an object of 1 key)"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(qPrintable(each.Quoted));
        EXPECT_EQ(QuotedInput::Value(each.Value), each.Quoted);
    }
}

TEST(QuotedInput, NamesAShortKeyAsItIsAndALongOneByItsStartAndLength) {
    EXPECT_EQ(QuotedInput::Key("characters.0.name"), "characters.0.name");
    EXPECT_EQ(QuotedInput::Key(Forty), Forty);
    EXPECT_EQ(QuotedInput::Key(QString(3 * 1024 * 1024, 'A')),
              '"' + Forty + "\"... (3,145,728 characters)");
    EXPECT_EQ(QuotedInput::Key("\n" + Forty), "\"\\n" + Forty.left(39) + "\"... (41 characters)");
}

} // namespace
