#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

class QListWidget;

namespace lumo {

// The functions of the exercise language beside the code editor: a list of
// what each does, the syntax of the selected one below it. A double click
// on an entry, Enter on it or a click on the syntax asks to insert that
// syntax into the code.
class FunctionList : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        QString label;
        QString syntax;
    };
    static const QList<Entry> &Entries();

    explicit FunctionList(QWidget *parent = nullptr);

    QListWidget *List() const { return lstFunctions; }
    QLabel *Caption() const { return lblCaption; }
    QLabel *Syntax() const { return lblFunctions; }
    // The syntax of the selected entry, as lblFunctions shows it.
    QString SelectedSyntax() const;

Q_SIGNALS:
    void InsertRequested(const QString &syntax);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *lblCaption = nullptr;
    QListWidget *lstFunctions = nullptr;
    QLabel *lblFunctions = nullptr;
};

} // namespace lumo
