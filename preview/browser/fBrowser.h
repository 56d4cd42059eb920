#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

namespace lumo {

class cwBrowser;

// The program's browser window. There is only ever one: it is found among
// the open windows by its object name "fBrowser", stays loaded after its first
// use and is reused by every later page. Escape and Ctrl+W close it.
class fBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit fBrowser(QWidget *parent = nullptr);
    ~fBrowser() override;

    // The loaded browser window, or null.
    static fBrowser *Find();

    // Errors pass on tagged " fBrowser.Navigate.". folder as cwBrowser's.
    void Navigate(const QString &address, const QString &folder = {});
    void ShowHtmlCode(const QString &html, const QUrl &baseUrl = QUrl(QStringLiteral("about:blank")));

    // Shows the window without blocking its caller; a minimised window comes
    // back to its normal size, and it moves to the front.
    void ShowRestored();

    cwBrowser *Browser() const { return m_browser; }

signals:
    // F1: the program the window serves shows its help.
    void HelpRequested();

private:
    cwBrowser *m_browser;
};

} // namespace lumo
