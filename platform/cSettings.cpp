/*
 * Loads a wizard's remembered document defaults at construction, from a settings section named
 * after the program, plus a preview-browser number from a shared section. Getters and setters work
 * only on these loaded copies; SaveSettings writes the program section in one go. SetPrevBrowser
 * and SetShowOverview instead write and commit their single key at once, and update the member
 * only after the commit returns.
 */
#include "platform/cSettings.h"

#include "platform/Guid.h"
#include "platform/LumoError.h"
#include "platform/SettingsStore.h"

#include <QDate>
#include <QSettings>

namespace lumo {

namespace {
const QString SharedSection = QStringLiteral("Settings");
const QString PrevBrowserKey = QStringLiteral("PrevBrowser");

// Parses the stored text as a 16-bit number; unparsable or out-of-range text gives 0. For example,
// " 2 " gives 2, and "40000" or "x" give 0.
qint16 toPrevBrowser(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < -32768 || value > 32767)
        return 0;
    return qint16(value);
}
}

cSettings::cSettings(const QString &programTitle, const QString &storePath)
    : m_store(SettingsStore::Open(storePath))
    , m_section(programTitle)
{
    QSettings &store = *m_store;
    m_title = SettingsStore::ReadText(store, m_section, QStringLiteral("Title"));
    m_description = SettingsStore::ReadText(store, m_section, QStringLiteral("Description"));
    m_pageTopic = SettingsStore::ReadText(store, m_section, QStringLiteral("PageTopic"));
    m_audience = SettingsStore::ReadText(store, m_section, QStringLiteral("Audience"));
    m_pageType = SettingsStore::ReadText(store, m_section, QStringLiteral("PageType"));
    m_author = SettingsStore::ReadText(store, m_section, QStringLiteral("Author"));
    m_copyright = SettingsStore::ReadText(store, m_section, QStringLiteral("Copyright"));
    m_version = SettingsStore::ReadText(store, m_section, QStringLiteral("Version"), QStringLiteral("1"));
    m_contentLanguage = SettingsStore::ReadText(store, m_section, QStringLiteral("ContentLanguage"), QStringLiteral("de"));
    // This key is read from the shared section, not the program section.
    m_prevBrowser = toPrevBrowser(SettingsStore::ReadText(store, SharedSection, PrevBrowserKey, QStringLiteral("0")));
    // Any text other than "False" (in any case) counts as on, so "false" turns it off but "0" or
    // "no" leave it on.
    m_showOverview = SettingsStore::ReadText(store, m_section, QStringLiteral("ShowOverview"), QStringLiteral("True"))
                         .compare(QStringLiteral("False"), Qt::CaseInsensitive)
        != 0;
}

cSettings::~cSettings() = default;

QString cSettings::StorePath() const
{
    return m_store->fileName();
}

void cSettings::SetPrevBrowser(qint16 value)
{
    withErrorTag(u" cSettings.PrevBrowser.", [&] {
        // An unchanged value causes no write and no commit.
        if (value == m_prevBrowser)
            return;
        m_store->setValue(SharedSection + QLatin1Char('/') + PrevBrowserKey, QString::number(value));
        SettingsStore::Commit(*m_store);
        // The member is assigned after Commit, so a failing commit throws before the value
        // changes.
        m_prevBrowser = value;
    });
}

void cSettings::SetShowOverview(bool value)
{
    withErrorTag(u" cSettings.ShowOverview.", [&] {
        if (value == m_showOverview)
            return;
        // The value is stored as the text "True" or "False", which is the form the constructor
        // compares against.
        m_store->setValue(m_section + QStringLiteral("/ShowOverview"), value ? QStringLiteral("True") : QStringLiteral("False"));
        SettingsStore::Commit(*m_store);
        m_showOverview = value;
    });
}

QString cSettings::Id() const
{
    // Returns a fresh GUID on every call rather than a stored value.
    return NewGuid();
}

QString cSettings::FileDate() const
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

void cSettings::SaveSettings()
{
    withErrorTag(u" cSettings.SaveSettings.", [&] {
        QSettings &store = *m_store;
        store.beginGroup(m_section);
        store.setValue(QStringLiteral("Title"), m_title);
        store.setValue(QStringLiteral("Description"), m_description);
        store.setValue(QStringLiteral("PageTopic"), m_pageTopic);
        store.setValue(QStringLiteral("Audience"), m_audience);
        store.setValue(QStringLiteral("PageType"), m_pageType);
        store.setValue(QStringLiteral("Author"), m_author);
        store.setValue(QStringLiteral("Copyright"), m_copyright);
        store.setValue(QStringLiteral("Version"), m_version);
        store.setValue(QStringLiteral("HeadIncludes"), m_headIncludes ? QStringLiteral("True") : QStringLiteral("False"));
        store.setValue(QStringLiteral("ContentLanguage"), m_contentLanguage);
        store.setValue(PrevBrowserKey, QString::number(m_prevBrowser));
        store.endGroup();
        // A single commit follows all the keys; a failure is thrown with the tag above.
        SettingsStore::Commit(store);
    });
}

} // namespace lumo
