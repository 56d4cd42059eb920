#include "windows/shell/SavedPageBar.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

namespace lumo {

SavedPageBar::SavedPageBar(QMainWindow *window, std::function<void(const QString &)> openFolder)
    : QObject(window)
    , m_window(window)
    , m_openFolder(std::move(openFolder))
{
}

void SavedPageBar::build()
{
    QStatusBar *bar = m_window->statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setAccessibleName(QStringLiteral("Statusleiste"));
    bar->setSizeGripEnabled(false);
    m_savedPage = new QLabel(bar);
    m_savedPage->setObjectName(QStringLiteral("lblSavedPage"));
    m_savedPage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_openFolderButton = new QPushButton(QStringLiteral("Ordner öffnen"), bar);
    m_openFolderButton->setObjectName(QStringLiteral("cmdOpenFolder"));
    m_openFolderButton->setAccessibleName(QStringLiteral("Ordner öffnen"));
    bar->addWidget(m_savedPage);
    bar->addWidget(m_openFolderButton);
    connect(m_openFolderButton, &QPushButton::clicked, this, [this] { m_openFolder(m_savedFolder); });
    // The bar takes its height from the window, not from the editors, whose
    // fields would be cut in LumoQuiz's fixed layout.
    if (!m_window->isMaximized() && !m_window->isFullScreen()) {
        const int grow = bar->sizeHint().height();
        if (m_window->minimumHeight() > 0)
            m_window->setMinimumHeight(m_window->minimumHeight() + grow);
        m_window->resize(m_window->width(), m_window->height() + grow);
    }
}

void SavedPageBar::Show(const QString &page)
{
    if (!m_savedPage)
        build();
    const QFileInfo info(page);
    m_savedFolder = info.absolutePath();
    // The package for learning platforms is no page; the line names what
    // the teacher finds in the folder.
    const bool package = info.suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) == 0;
    m_savedPage->setText((package ? QStringLiteral("Paket gespeichert: ") : QStringLiteral("Seite gespeichert: "))
                         + info.fileName());
    m_savedPage->setToolTip(QDir::toNativeSeparators(info.absoluteFilePath()));
    m_openFolderButton->show();
    m_window->statusBar()->show();
}

void SavedPageBar::Hide()
{
    // The bar stays, so that the window keeps its size; its message goes.
    if (!m_savedPage)
        return;
    m_savedPage->clear();
    m_savedPage->setToolTip(QString());
    m_openFolderButton->hide();
    m_savedFolder.clear();
}

} // namespace lumo
