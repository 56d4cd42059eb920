#pragma once

#include "document/PageHead.h"

#include <QWidget>

namespace lumo {

struct ProgramContext;

// The head-record editor of both wizards: the head row of the document
// store in a form of labelled fields. Read loads the row, Save writes the
// fields back, Reset fills them from the stored defaults; the page frame is
// built from the store by the export engine.
class ucSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ucSettings(ProgramContext &context, QWidget *parent = nullptr);
    ~ucSettings() override;

    // Loads the head row into the fields and clears DataChanged. Errors
    // carry " ucSettings.Read.".
    void Read();
    // Writes the fields into the head row when DataChanged or force; marks
    // the context's document modified when the row changed. Errors carry
    // " ucSettings.Save.".
    void Save(bool force = false);
    // The fields from the stored defaults; a new ID only when newId.
    void Reset(bool newId = true);

    bool DataChanged() const;
    void SetDataChanged(bool changed);

    bool IncludeScript() const;
    QString GetTitle() const;
    // The fields as they stand (texts as typed).
    PageHead Fields() const;

private:
    struct Ui;
    void buildUi();
    void showFields(const PageHead &fields);
    void cmdNewId_Click();
    void cmdReset_Click();
    void cmdSave_Click();
    bool eventFilter(QObject *watched, QEvent *event) override;

    ProgramContext &m_context;
    Ui *m_ui = nullptr;
};

} // namespace lumo
