/*
 * Keeps the settings page's fields and an edited flag in a private Ui struct that the widget
 * creates and deletes. Read and Save only clear the flag and Reset does nothing, so the getters
 * return the fields as they were default-built.
 */
#include "ucSettings.h"

#include "ProgramContext.h"

// Placeholder until the editor's fields are built.
struct ucSettings::Ui
{
    PageHead fields;
    bool changed = false;
};

ucSettings::ucSettings(ProgramContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_ui(new Ui)
{
}

ucSettings::~ucSettings()
{
    delete m_ui;
}

void ucSettings::Read()
{
    m_ui->changed = false;
}

void ucSettings::Save(bool)
{
    m_ui->changed = false;
}

void ucSettings::Reset(bool)
{
}

bool ucSettings::DataChanged() const
{
    return m_ui->changed;
}

void ucSettings::SetDataChanged(bool changed)
{
    m_ui->changed = changed;
}

bool ucSettings::IncludeScript() const
{
    return m_ui->fields.includeScript;
}

QString ucSettings::GetTitle() const
{
    return m_ui->fields.title;
}

PageHead ucSettings::Fields() const
{
    return m_ui->fields;
}
