#pragma once

#include <QString>

namespace lumo {

// The head fields of a document as the head editor shows them (texts as
// typed, not yet checked).
struct Head
{
    QString title;
    QString description;
    QString pageTopic;
    QString audience;
    QString pageType;
    QString date;
    QString author;
    QString copyright;
    QString id;
    QString version;
    QString contentLanguage;
    bool includeScript = true; // embed the framework files instead of linking them

    bool operator==(const Head &) const = default;
};

} // namespace lumo
