#pragma once

#include "document/DocumentKind.h"

#include <QString>
#include <QStringList>

namespace lumo {

class PageBuilder;
class cModel;

// Everything that differs between a LumoCalc and a LumoQuiz document above
// the store, answered by one object per kind. The kind is chosen once, where
// a document is opened or made (by the program, or by the file's
// extension); from there on the windows, the export and the lumo tool ask
// these traits and never the kind itself.
class KindTraits
{
public:
    // The one object of each kind, alive for the whole process.
    static const KindTraits &For(DocumentKind kind);
    // By the document's extension, letter case ignored; null for any other
    // file.
    static const KindTraits *ForPath(const QString &documentPath);

    KindTraits(const KindTraits &) = delete;
    KindTraits &operator=(const KindTraits &) = delete;

    // What the store is made for.
    DocumentKind Kind() const { return m_facts.kind; }
    // "LumoCalc": the program, also in "kein LumoCalc-Dokument".
    const QString &Title() const { return m_facts.title; }
    // "Calc": in "Calc-Dokumente".
    const QString &Name() const { return m_facts.name; }
    // ".lumocalc"
    const QString &Extension() const { return m_facts.extension; }
    // What turns the document into a page.
    const PageBuilder &Builder() const { return m_facts.builder; }

    // The exercises a preview and a worksheet show one at a time (LumoCalc's
    // variants), their GUIDs in order of exerciseId; none where the page
    // shows all at once.
    QStringList VariantGuids(cModel &model) const;
    // A worksheet draws its values: several copies, one per variant unless
    // asked otherwise, from a seed that makes the same sheets again. Else a
    // sheet is one copy and draws nothing.
    bool DrawsValues() const { return m_facts.drawsValues; }
    // The page shows a picture where the author's text names it by its own
    // file name, so a preview needs copies under the plain names beside the
    // prefixed ones.
    bool ShowsPicturesByFileName() const { return m_facts.picturesByFileName; }
    // The exercises compile and run by themselves, so they can be checked
    // one by one (lumo check).
    bool ChecksExercises() const { return m_facts.checksExercises; }
    // The questions come from and go to a learning platform's question bank
    // (import, GIFT).
    bool HasQuestionBank() const { return m_facts.questionBank; }
    // lumo tells why a picture could not be copied; LumoCalc's export has
    // never named a reason there.
    bool TellsPictureCopyReason() const { return m_facts.pictureCopyReason; }
    // lumo's usage line of a document verb (export, script) where this
    // kind's options differ from the verb's registered line; empty where
    // they do not.
    const QString &ToolUsage(const QString &verb) const;

private:
    struct Facts
    {
        DocumentKind kind;
        QString title, name, extension;
        const PageBuilder &builder;
        bool variants, drawsValues, picturesByFileName, checksExercises, questionBank, pictureCopyReason;
        QString exportUsage, scriptUsage, checkUsage;
    };
    explicit KindTraits(Facts facts);

    Facts m_facts;
};

} // namespace lumo
