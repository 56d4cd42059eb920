/*
 * Exercises the database part of the services library through RC5(). It covers recordsets over a
 * query and connections with their schema lookups and copies. Each test builds its own three-row
 * item table with sampleDatabase, so no state passes between tests. texts reads the stored texts
 * through a separate read-only recordset, which lets a test compare what a recordset holds pending
 * with what the database really has. Edits on a recordset stay pending until UpdateBatch. Lookups
 * of a missing row, table, column or database throw LumoError number 5.
 */
#include "platform/LumoError.h"
#include "platform/modRC5.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {

namespace {

// Creates a database without naming a file and fills the item table with rows A, B and C, whose
// ids are 1, 2 and 3. The column defaults of 0, TRUE and the current timestamp are what AddNew is
// checked against later.
std::shared_ptr<rc5::cConnection> sampleDatabase()
{
    auto db = RC5().Connection();
    db->CreateNewDB();
    db->Execute(QStringLiteral(
        "CREATE TABLE item (itemGUID TEXT(36) PRIMARY KEY NOT NULL, itemId INTEGER NOT NULL DEFAULT 0, "
        "itemText TEXT, itemFlag BOOLEAN NOT NULL DEFAULT TRUE, itemDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP);"
        "INSERT INTO item (itemGUID, itemId, itemText) VALUES ('A', 1, 'eins');"
        "INSERT INTO item (itemGUID, itemId, itemText) VALUES ('B', 2, 'zwei');"
        "INSERT INTO item (itemGUID, itemId, itemText) VALUES ('C', 3, 'drei');"));
    return db;
}

QStringList texts(rc5::cConnection &db)
{
    // The second argument true opens a read-only recordset, as ReadOnly() confirms elsewhere.
    // Reading through it shows only what has been written to the database.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT itemText FROM item ORDER BY itemId"), true);
    QStringList result;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        result.append(rs->Value(QStringLiteral("itemText")).toString());
    return result;
}

}

TEST(Recordset, NavigationAndMoveEvents)
{
    auto db = sampleDatabase();
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM item ORDER BY itemId"));
    QList<int> moves;
    // Events are set after the recordset opens on its first row, so that initial position adds
    // nothing to moves.
    rs->SetEvents({.Move = [&](int row) { moves.append(row); }});

    ASSERT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_FALSE(rs->BOF());
    EXPECT_EQ(rs->Value(QStringLiteral("ITEMTEXT")).toString(), QStringLiteral("eins")); // names ignore case

    rs->MoveLast();
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    // Past the last row, AbsolutePosition is RecordCount plus one: 4 for three rows.
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    rs->MoveNext(); // stays after the end
    EXPECT_TRUE(rs->EOF_());
    rs->MovePrevious();
    EXPECT_EQ(rs->Value(QStringLiteral("itemText")).toString(), QStringLiteral("drei"));
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF());
    rs->SetAbsolutePosition(2);
    EXPECT_EQ(rs->Value(QStringLiteral("itemId")).toInt(), 2);

    // Move reports a 0-based row, -1 before the first row and -2 after the last. In order:
    // MoveLast gives 2, each of the two MoveNext calls past the end gives -2, MovePrevious gives
    // 2, MoveFirst gives 0, MovePrevious gives -1 and SetAbsolutePosition(2) gives 1.
    EXPECT_EQ(moves, (QList<int>{2, -2, -2, 2, 0, -1, 1}));

    // No current row: reading fails instead of returning garbage.
    rs->MoveFirst();
    // Standing before the first row, Value throws number 5 and returns nothing.
    rs->MovePrevious();
    try {
        rs->Value(QStringLiteral("itemText"));
        FAIL() << "read before the first row";
    } catch (const LumoError &e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST(Recordset, EmptyResultIsBothBofAndEof)
{
    auto db = sampleDatabase();
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM item WHERE itemId > 99"));
    // An empty result still has its columns: five fields, named in the case the table declares.
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->BOF());
    EXPECT_TRUE(rs->EOF_());
    EXPECT_EQ(rs->FieldCount(), 5);
    EXPECT_EQ(rs->FieldName(0), QStringLiteral("itemGUID"));
}

TEST(Recordset, EditsAreWrittenBackByPrimaryKeyInOneBatch)
{
    auto db = sampleDatabase();
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM item ORDER BY itemId"));
    QStringList events;
    rs->SetEvents({.AddNew = [&] { events.append(QStringLiteral("add")); },
                   .Delete = [&] { events.append(QStringLiteral("delete")); },
                   .FieldChange = [&](const QString &f) { events.append(QStringLiteral("change ") + f); },
                   .Move = nullptr});

    EXPECT_FALSE(rs->HasPendingChanges());
    // The name is given in lower case, but the change event reports the declared name itemText.
    rs->SetValue(QStringLiteral("itemtext"), QStringLiteral("EINS"));
    // Changing the key itself must still find the stored row.
    rs->SetValue(QStringLiteral("itemGUID"), QStringLiteral("A2"));
    rs->MoveNext();
    // Deleting row B leaves the recordset on the next row, C.
    rs->Delete();
    EXPECT_EQ(rs->Value(QStringLiteral("itemText")).toString(), QStringLiteral("drei"));
    rs->AddNew();
    // AddNew fills the table defaults: itemId 0, TRUE read as 1, and a timestamp in the form
    // yyyy-MM-dd HH:mm:ss.
    EXPECT_EQ(rs->Value(QStringLiteral("itemId")).toInt(), 0); // column default
    EXPECT_EQ(rs->Value(QStringLiteral("itemFlag")).toInt(), 1);
    EXPECT_TRUE(QDateTime::fromString(rs->Value(QStringLiteral("itemDate")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    rs->SetValue(QStringLiteral("itemGUID"), QStringLiteral("D"));
    rs->SetValue(QStringLiteral("itemId"), 4);
    rs->SetValue(QStringLiteral("itemText"), QStringLiteral("vier"));
    // The count stays 3, that is three rows, minus one deleted and plus one added, all still
    // pending.
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_TRUE(rs->HasPendingChanges());

    // Until UpdateBatch runs, the database still holds the original texts.
    EXPECT_EQ(texts(*db), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")}));
    rs->UpdateBatch();
    EXPECT_FALSE(rs->HasPendingChanges());
    EXPECT_EQ(texts(*db), (QStringList{QStringLiteral("EINS"), QStringLiteral("drei"), QStringLiteral("vier")}));
    // The row with itemId 1 now has GUID A2, so the update found it by its old key A even though
    // the key itself was edited.
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT itemGUID FROM item WHERE itemId=1")).toString(), QStringLiteral("A2"));
    EXPECT_EQ(events, (QStringList{QStringLiteral("change itemText"), QStringLiteral("change itemGUID"), QStringLiteral("delete"),
                                   QStringLiteral("add"), QStringLiteral("change itemGUID"), QStringLiteral("change itemId"),
                                   QStringLiteral("change itemText")}));

    // A second round on the same recordset uses the keys as now stored.
    rs->MoveFirst();
    // After the batch, the row's key is A2, and this update must find the row by that new key.
    rs->SetValue(QStringLiteral("itemText"), QStringLiteral("one"));
    rs->UpdateBatch();
    EXPECT_EQ(texts(*db).first(), QStringLiteral("one"));
}

TEST(Recordset, FailedBatchChangesNothing)
{
    auto db = sampleDatabase();
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM item ORDER BY itemId"));
    // A text change on row A is followed by a new row with the existing key B. When the insert
    // fails, the text change is not stored either, and all edits remain pending for another try.
    rs->SetValue(QStringLiteral("itemText"), QStringLiteral("changed"));
    rs->AddNew();
    rs->SetValue(QStringLiteral("itemGUID"), QStringLiteral("B")); // duplicate key
    EXPECT_THROW(rs->UpdateBatch(), LumoError);
    EXPECT_EQ(texts(*db).first(), QStringLiteral("eins"));
    EXPECT_TRUE(rs->HasPendingChanges());
}

TEST(Recordset, ReadOnlySnapshotRefusesEditsAndParametersBind)
{
    auto db = sampleDatabase();
    // A crafted value stays a value.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM item WHERE itemGUID=?"), true, {QStringLiteral("B' OR '1'='1")});
    EXPECT_EQ(rs->RecordCount(), 0);
    rs = db->OpenRecordset(QStringLiteral("SELECT * FROM item WHERE itemGUID=?"), true, {QStringLiteral("B")});
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_TRUE(rs->ReadOnly());
    // A read-only recordset throws on each of SetValue, AddNew and Delete.
    EXPECT_THROW(rs->SetValue(QStringLiteral("itemText"), QStringLiteral("x")), LumoError);
    EXPECT_THROW(rs->AddNew(), LumoError);
    EXPECT_THROW(rs->Delete(), LumoError);
}

TEST(Connection, SchemaLookupFailsWithFiveForMissingNames)
{
    auto db = sampleDatabase();
    EXPECT_EQ(db->DatabaseNames().first(), QStringLiteral("main"));
    EXPECT_EQ(db->TableNames(), QStringList{QStringLiteral("item")});
    // Table and column names ignore case in the lookup, but the result carries the declared name.
    // The default value comes back as the text "0".
    const rc5::ColumnInfo column = db->Column(QStringLiteral("ITEM"), QStringLiteral("itemid"));
    EXPECT_EQ(column.name, QStringLiteral("itemId"));
    EXPECT_TRUE(column.notNull);
    EXPECT_EQ(column.defaultValue.toString(), QStringLiteral("0"));

    // Each lookup must throw number 5. Reaching ADD_FAILURE means a lookup returned normally.
    const std::function<void()> lookups[] = {
        [&] { db->Column(QStringLiteral("item"), QStringLiteral("missing")); },
        [&] { db->Column(QStringLiteral("missing"), QStringLiteral("itemId")); },
        [&] { db->TableNames(QStringLiteral("nodb")); },
    };
    for (const auto &lookup : lookups) {
        try {
            lookup();
            ADD_FAILURE() << "lookup succeeded";
        } catch (const LumoError &e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
}

TEST(Connection, CopiesBetweenMemoryAndFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copy.db"));
    auto db = sampleDatabase();
    // With a file name, CopyDatabase writes the copy there and returns null. Without one, it
    // returns a new connection holding the copy.
    EXPECT_EQ(db->CopyDatabase(file), nullptr);

    auto fromFile = RC5().Connection();
    fromFile->OpenDB(file);
    auto memory = fromFile->CopyDatabase();
    ASSERT_NE(memory, nullptr);
    // The file connection is closed before the copy is read, so the copy cannot depend on it.
    fromFile->Close();
    EXPECT_EQ(texts(*memory), texts(*db));
    // The copy is independent of the file.
    memory->Execute(QStringLiteral("DELETE FROM item"));
    auto again = RC5().Connection();
    again->OpenDB(file);
    // Deleting every row in the copy leaves all three rows in the file.
    EXPECT_EQ(again->Scalar(QStringLiteral("SELECT count(*) FROM item")).toInt(), 3);
}

TEST(Connection, OpeningWhatIsNotADatabaseFails)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("text.db"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Four kilobytes of the letter x, which is no database file.
    f.write(QByteArray(4096, 'x'));
    f.close();
    auto db = RC5().Connection();
    db->OpenDB(file); // SQLite opens lazily
    // The bad file is only detected at the first real read, here the copy.
    EXPECT_THROW(db->CopyDatabase(), LumoError);
    auto missing = RC5().Connection();
    // Opening a path that does not exist throws and does not create the file.
    EXPECT_THROW(missing->OpenDB(dir.filePath(QStringLiteral("missing.db"))), LumoError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

} // namespace lumo
