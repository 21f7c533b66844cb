#include "formats/JsonDuplicateKeys.h"
#include "tests/support/PrintText.h"

#include <QElapsedTimer>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Keys as QJsonDocument reads them, escapes undone, compared within one object only; strings
// that are values, and what they hold, are no keys.
TEST(JsonDuplicateKeys, FindsEveryKeyGivenTwiceInOneObjectAtAnyDepth) {
    using Paths = std::vector<QStringList>;
    const struct {
        QByteArray Json;
        Paths Found;
    } cases[] = {
        {R"({"a": 1, "b": 2})", {}},
        {R"({"a": 1, "a": 2})", {{"a"}}},
        {R"({"a": 1, "a": 2, "a": 3, "b": [], "b": {}})", {{"a"}, {"b"}}},
        {R"({"fields": {"characters": [{"name": "x"}, {"name": "y", "name": "z"}]}})",
         {{"fields", "characters", "1", "name"}}},
        {R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})", {}},
        {R"({"a": "b", "b": "a"})", {}},
        {R"({"gold": 1, "\u0067old": 2})", {{"gold"}}},
        {R"({"\"": 1, "\\": 2, "\"": 3, "a\\": 4, "a\"": 5})", {{"\""}}},
        {R"({"\n\t\/": 1, "\n\t/": 2, "\ud83d\ude00": 1, "😀": 2})", {{"\n\t/"}, {"😀"}}},
        {R"({"a": "}{\"a\": [", "a": 2})", {{"a"}}},
        {R"([{"x": [1, {"y": 0, "y": 0}]}, {"x": 0, "x": 0}])", {{"0", "x", "1", "y"}, {"1", "x"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Json.constData());
        ASSERT_FALSE(QJsonDocument::fromJson(each.Json).isNull());
        EXPECT_EQ(JsonDuplicateKeys::Find(each.Json), each.Found);
    }
}

// A document at the import's size limit, all of it keys, is scanned in a moment.
TEST(JsonDuplicateKeys, ScansALargeDocumentAtOnce) {
    QByteArray json = "{";
    for (int i = 0; json.size() < 4 * 1024 * 1024 - 100; ++i)
        json += "\"key" + QByteArray::number(i) + "\": {\"a\": [1, \"\\u0041\"]},";
    json += "\"key7\": 0}";
    ASSERT_FALSE(QJsonDocument::fromJson(json).isNull());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(JsonDuplicateKeys::Find(json), std::vector<QStringList>({{"key7"}}));
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
