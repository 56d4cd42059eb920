#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace lumo {

// What a wizard remembers between runs: the defaults of a new document's
// head record (section named after the program, "LumoCalc" or "LumoQuiz")
// and the preview browser chosen (section "Settings", shared by both
// wizards). One object per process, created at start-up; absent keys give the
// defaults, and nothing is written until SaveSettings, except the preview
// choice, which is stored the moment it changes.
class cSettings
{
public:
    // storePath empty: the user's store of application "Lumo".
    explicit cSettings(const QString &programTitle, const QString &storePath = {});
    ~cSettings();
    cSettings(const cSettings &) = delete;
    cSettings &operator=(const cSettings &) = delete;

    QString Title() const { return m_title; }
    void SetTitle(const QString &value) { m_title = value; }
    QString Description() const { return m_description; }
    void SetDescription(const QString &value) { m_description = value; }
    QString PageTopic() const { return m_pageTopic; }
    void SetPageTopic(const QString &value) { m_pageTopic = value; }
    QString Audience() const { return m_audience; }
    void SetAudience(const QString &value) { m_audience = value; }
    QString PageType() const { return m_pageType; }
    void SetPageType(const QString &value) { m_pageType = value; }
    QString Author() const { return m_author; }
    void SetAuthor(const QString &value) { m_author = value; }
    QString Copyright() const { return m_copyright; }
    void SetCopyright(const QString &value) { m_copyright = value; }
    QString Version() const { return m_version; }
    void SetVersion(const QString &value) { m_version = value; }
    // Written by SaveSettings but never read back: new documents always
    // start with the include option on.
    bool HeadIncludes() const { return m_headIncludes; }
    void SetHeadIncludes(bool value) { m_headIncludes = value; }
    QString ContentLanguage() const { return m_contentLanguage; }
    void SetContentLanguage(const QString &value) { m_contentLanguage = value; }

    // 0 Internet Explorer (the embedded browser), 1 WebKit, 2 System-Browser;
    // other stored numbers are kept as they are, the main window treats them
    // as 0. Setting a different value stores it at once; a failure is thrown
    // tagged " cSettings.PrevBrowser." and the old value stays.
    qint16 PrevBrowser() const { return m_prevBrowser; }
    void SetPrevBrowser(qint16 value);

    // Whether the wizard shows the overview beside its exercise editor
    // (key ShowOverview of the program section, on unless "False"). Setting
    // it stores it at once; a failure is thrown tagged
    // " cSettings.ShowOverview." and the old value stays.
    bool ShowOverview() const { return m_showOverview; }
    void SetShowOverview(bool value);

    // A new GUID text, 36 upper-case characters without braces.
    QString Id() const;
    // Today as "dd.mm.yyyy".
    QString FileDate() const;

    // Writes every key of the program section; failures are thrown tagged
    // " cSettings.SaveSettings.".
    void SaveSettings();

    QString Section() const { return m_section; }
    QString StorePath() const;

private:
    std::unique_ptr<QSettings> m_store;
    QString m_section;
    QString m_title;
    QString m_description;
    QString m_pageTopic;
    QString m_audience;
    QString m_pageType;
    QString m_author;
    QString m_copyright;
    QString m_version = QStringLiteral("1");
    bool m_headIncludes = true;
    QString m_contentLanguage = QStringLiteral("de");
    qint16 m_prevBrowser = 0;
    bool m_showOverview = true;
};

} // namespace lumo
