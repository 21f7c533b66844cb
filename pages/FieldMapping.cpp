#include "pages/FieldMapping.h"

void FieldMapping::Refresh() const {
    for (const auto& refresh : Refreshers)
        refresh();
}

void FieldMapping::Commit() const {
    for (const auto& commit : Committers)
        commit();
}
