/*
 * Tests Document's file commands (New, Save, SaveAs and Open): how they move the file path and the
 * modified mark, how undoing a recorded step relates to the saved state, what fails without a
 * store, and how a title comes from a path. Watched pairs a document over a quiz or calc cModel
 * with lists of every modifiedChanged and filePathChanged value it emits, so a test can check that
 * each change is signalled exactly once. errorNumber runs a call and returns the number of any
 * LumoError it throws.
 */
#include "document/Document.h"
#include "document/RowStore.h"
#include "platform/LumoError.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace lumo {

namespace {

// A document over a real store, with what it signalled.
struct Watched
{
    // The lambdas capture this, so a Watched must stay where it was built for as long as the
    // document can signal.
    explicit Watched(DocumentKind kind)
    {
        document.SetStore(std::make_unique<cModel>(kind));
        QObject::connect(&document, &Document::modifiedChanged, [this](bool modified) { marks.append(modified); });
        QObject::connect(&document, &Document::filePathChanged, [this](const QString &path) { paths.append(path); });
    }

    Document document;
    QList<bool> marks;
    QStringList paths;
};

// Only LumoError is caught; zero means no LumoError was thrown, which is why callers that only
// need some failure compare against 0.
qint32 errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const LumoError &e) {
        return e.number();
    }
    return 0;
}

}

TEST(DocumentTest, FileCommandsSetThePathAndClearTheMarkSignallingEachChangeOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Watched w(DocumentKind::Quiz);
    Document &document = w.document;
    EXPECT_EQ(document.Kind(), DocumentKind::Quiz);
    // An untitled document takes the same title that TitleOf gives for an empty path in the last
    // test.
    EXPECT_EQ(document.Title(), QStringLiteral("Unbenannt"));

    document.New();
    EXPECT_FALSE(document.IsModified());
    document.MarkModified();
    // The second call emits nothing, because the mark is already true.
    document.MarkModified();
    EXPECT_EQ(w.marks, QList<bool>{true}) << "a mark already set is no change";

    const QString first = dir.filePath(QStringLiteral("erste.lumoquiz"));
    document.SaveAs(first);
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ(document.FilePath(), first);
    EXPECT_EQ(document.Title(), QStringLiteral("erste.lumoquiz"));
    // SaveAs clears the mark, so false is appended, and the new path is signalled once.
    EXPECT_EQ(w.marks, (QList<bool>{true, false}));
    EXPECT_EQ(w.paths, QStringList{first});

    document.MarkModified();
    document.Save();
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(w.paths, QStringList{first}) << "Save keeps the file";

    // New clears the path, signalled as an empty string, and Open sets it back. The marks come
    // from MarkModified (true) and Save (false); New and Open on an unmodified document add no
    // mark, giving {true, false, true, false}.
    document.New();
    EXPECT_EQ(document.FilePath(), QString());
    document.Open(first);
    EXPECT_EQ(document.FilePath(), first);
    EXPECT_EQ(w.paths, (QStringList{first, QString(), first}));
    EXPECT_EQ(w.marks, (QList<bool>{true, false, true, false}));
}

TEST(DocumentTest, FailedCommandsKeepPathAndMark)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Watched w(DocumentKind::Calc);
    w.document.New();
    w.document.MarkModified();
    // The three calls fail for different reasons: no path, a missing file and a missing folder.
    // After all of them the mark stays set and no path was signalled.
    EXPECT_EQ(errorNumber([&] { w.document.Save(); }), LumoErrors::BadFileName) << "an untitled document has no file";
    EXPECT_NE(errorNumber([&] { w.document.Open(dir.filePath(QStringLiteral("fehlt.lumocalc"))); }), 0);
    EXPECT_NE(errorNumber([&] { w.document.SaveAs(dir.filePath(QStringLiteral("kein/ordner.lumocalc"))); }), 0);
    EXPECT_TRUE(w.document.IsModified());
    EXPECT_EQ(w.document.FilePath(), QString());
    EXPECT_TRUE(w.paths.isEmpty());
}

TEST(DocumentTest, UsesTheStoreItIsHanded)
{
    Document document;
    EXPECT_FALSE(document.HasStore());
    // With no store set, Kind and New both throw error number 91.
    EXPECT_EQ(errorNumber([&] { document.Kind(); }), 91);
    EXPECT_EQ(errorNumber([&] { document.New(); }), 91);
    document.MarkModified();
    EXPECT_TRUE(document.IsModified()) << "the mark needs no store";
    document.SetStore(std::make_unique<cModel>(DocumentKind::Calc));
    EXPECT_EQ(document.Kind(), DocumentKind::Calc);
}

TEST(DocumentTest, UndoingBackToTheSavedStateLeavesTheDocumentUnmodified)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Watched w(DocumentKind::Quiz);
    Document &document = w.document;
    document.New();
    // Row A is written before SaveAs, so the saved file holds A and the saved state is the state
    // with A.
    RowStore rows(document.Store(), RowStore::Table::Body);
    rows.InsertNew(QStringLiteral("A"), 1);
    document.SaveAs(dir.filePath(QStringLiteral("fragen.lumoquiz")));
    // A delete as the record editor makes it: the step, then the mark.
    const auto remove = [&] {
        // RecordStep takes the table, a description, the affected keys and the change to run.
        document.RecordStep(RowStore::Table::Body, QStringLiteral("Frage 1 gelöscht."), QStringList{QStringLiteral("A")},
                            [&] { rows.Remove(QStringLiteral("A")); });
        document.SetModified(true);
    };

    remove();
    EXPECT_TRUE(document.IsModified());
    // Undoing the only step since the save brings the document back to the saved state, so the
    // mark clears.
    ASSERT_TRUE(document.UndoStep());
    EXPECT_FALSE(document.IsModified()) << "back at the state of the file";
    EXPECT_EQ(rows.Keys(), QStringList{QStringLiteral("A")});

    remove();
    document.MarkModified(); // a head field written beside the steps
    ASSERT_TRUE(document.UndoStep());
    EXPECT_TRUE(document.IsModified()) << "the field's change is not undone";

    remove();
    // After this Save the file lacks A, so undoing the delete moves away from the saved state.
    document.Save();
    ASSERT_TRUE(document.UndoStep());
    EXPECT_TRUE(document.IsModified()) << "the file has the step now";

    remove();
    // New drops the history, so the step recorded just before can no longer be undone.
    document.New();
    EXPECT_FALSE(document.History().CanUndo()) << "a new document has no steps";
    EXPECT_FALSE(document.UndoStep());
}

TEST(DocumentTest, TitleIsTheFileNameOfEitherSeparator)
{
    const struct
    {
        QString path;
        QString title;
    } cases[] = {
        {QStringLiteral("/home/lehrer/lumo/Brüche.lumocalc"), QStringLiteral("Brüche.lumocalc")},
        {QStringLiteral("C:\\Aufgaben\\test.lumoquiz"), QStringLiteral("test.lumoquiz")},
        {QStringLiteral("ohne-ordner.lumoquiz"), QStringLiteral("ohne-ordner.lumoquiz")},
        {QString(), QStringLiteral("Unbenannt")},
    };
    // The title is the part after the last slash or backslash, and an empty path gives Unbenannt.
    for (const auto &c : cases)
        EXPECT_EQ(Document::TitleOf(c.path), c.title) << c.path.toStdString();
}

} // namespace lumo
