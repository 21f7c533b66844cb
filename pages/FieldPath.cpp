#include "pages/FieldPath.h"

namespace {

QString Filled(const QString& pattern, const std::vector<std::function<int()>>* indexes) {
    QString path;
    size_t next = 0;
    qsizetype from = 0;
    for (qsizetype at = pattern.indexOf("[]"); at >= 0; at = pattern.indexOf("[]", from)) {
        const int index = indexes && next < indexes->size() ? (*indexes)[next++]() : 0;
        path += pattern.mid(from, at - from) + QStringLiteral("[%1]").arg(index);
        from = at + 2;
    }
    return path + pattern.mid(from);
}

} // namespace

QString FieldPath::Resolve() const {
    return IsFixed() ? Pattern : Filled(Pattern, &Indexes);
}

QString FieldPath::First() const {
    return IsFixed() ? Pattern : Filled(Pattern, nullptr);
}

FieldPath FieldPath::Within(const QString& array, std::function<int()> index) const {
    FieldPath inner{array + "[]." + Pattern, {std::move(index)}};
    inner.Indexes.insert(inner.Indexes.end(), Indexes.begin(), Indexes.end());
    return inner;
}
