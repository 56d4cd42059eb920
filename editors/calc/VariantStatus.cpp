#include "editors/calc/VariantStatus.h"
#include "gui/WarningColour.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace lumo {

VariantStatus::VariantStatus(CheckWorker &worker, Source source, QWidget *parent)
    : QWidget(parent)
    , m_worker(worker)
    , m_source(std::move(source))
{
    setObjectName(QStringLiteral("VariantStatus"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // A screen reader reads the label by its name: the name is the status
    // text itself, the description says what the line is.
    lblStatus->setAccessibleDescription(QStringLiteral("Prüfung der Variante"));
    lblStatus->setWordWrap(true);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblStatus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    cmdNewValues = new QToolButton(this);
    cmdNewValues->setObjectName(QStringLiteral("cmdNewValues"));
    cmdNewValues->setText(QStringLiteral("Neue &Werte"));
    cmdNewValues->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmdNewValues->setAccessibleName(QStringLiteral("Neue Werte"));
    cmdNewValues->setToolTip(QStringLiteral("Die Variante mit neu gezogenen Werten prüfen"));
    cmdNewValues->setFocusPolicy(Qt::StrongFocus);

    layout->addWidget(lblStatus, 1);
    layout->addWidget(cmdNewValues, 0, Qt::AlignTop);

    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, &VariantStatus::CheckNow);
    connect(cmdNewValues, &QToolButton::clicked, this, &VariantStatus::CheckNow);
    connect(&m_worker, &CheckWorker::Answered, this, &VariantStatus::onAnswered);
}

VariantStatus::~VariantStatus() = default;

void VariantStatus::Schedule()
{
    if (m_running) {
        m_running = false;
        m_worker.Cancel();
    }
    m_pause.start();
}

void VariantStatus::CheckNow()
{
    m_pause.stop();
    const Variant variant = m_source ? m_source() : Variant{};
    m_running = true;
    CheckWorker::Request request;
    request.text = variant.text;
    request.code = variant.code;
    m_worker.Submit(request);
}

void VariantStatus::onAnswered(const CheckWorker::Answer &answer)
{
    if (!std::exchange(m_running, false))
        return;
    show(answer.variant);
}

QString VariantStatus::Text() const
{
    return lblStatus->text();
}

void VariantStatus::show(const VariantCheck::Result &result)
{
    m_last = result;
    const QString text = result.StatusText();
    lblStatus->setText(text);
    // Green and red that keep their contrast on the light window colour; an
    // empty variant is neither.
    lblStatus->setStyleSheet(result.Empty ? QString()
                             : result.Ok  ? QStringLiteral("color: #1b6e35;")
                                          : QStringLiteral("color: %1;").arg(WarningColour().name()));
    // The name's setter announces the change (QAccessible::NameChanged), so
    // a screen reader speaks the new result; the same result again is not
    // read twice.
    if (lblStatus->accessibleName() != text)
        lblStatus->setAccessibleName(text);
    Q_EMIT LineMarked(result.Ok ? -1 : result.CodeLine);
    Q_EMIT TextPlaceMarked(result.Ok ? -1 : result.TextLine, result.TextColumn, result.TextLength);
    Q_EMIT Checked();
}

} // namespace lumo
