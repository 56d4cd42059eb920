#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTimer;
class QWebEngineView;

namespace lumo {

class BrowserPage;

// A browser pane: hosts a web engine view that fills it. The engine is
// created on the first Navigate or ShowHtmlCode, not before, so a window
// holding the pane costs nothing until it shows a page. The page has no
// context menu, and after each load and each activation of the window the
// keyboard focus goes to the page, so keys reach it at once.
//
// The page keeps to its folder (BrowserPage): it reads nothing else and sends
// nothing out unless the user clicked a link to the web.
//
// Any window of the programs can hold one: the information window and the
// wizards' preview windows.
class cwBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit cwBrowser(QWidget *parent = nullptr);
    ~cwBrowser() override;

    // The page reads from its own folder and below, or from folder when the
    // page lies inside it.
    void Navigate(const QString &address, const QString &folder = {});
    // Shows the text without a file; relative addresses in it resolve
    // against baseUrl.
    void ShowHtmlCode(const QString &html, const QUrl &baseUrl = QUrl(QStringLiteral("about:blank")));

    // Whether the engine has been created.
    bool EngineLoaded() const { return m_view != nullptr; }
    // The address of the last Navigate, or the base address of the last
    // ShowHtmlCode.
    QUrl CurrentAddress() const { return m_address; }
    // Title of the page shown; empty before the engine exists.
    QString PageTitle() const;
    // Gives the keyboard focus to the page shortly (after the window system
    // has settled), as after a load.
    void FocusPageSoon();

    // Creating the engine view can be switched off (LUMO_NO_WEBENGINE=1) for
    // machines where Chromium cannot run; the pane then stays empty.
    static bool EngineAvailable();
    // Whether any pane of this process has created its engine yet.
    static bool EngineStarted();

signals:
    void LoadFinished(bool ok);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWebEngineView *view();

    QWebEngineView *m_view = nullptr; // child of this pane
    BrowserPage *m_page = nullptr;    // child of the view
    QTimer *m_focusTimer;
    QUrl m_address;
};

} // namespace lumo
