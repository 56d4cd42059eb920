#pragma once

#include "gui/ExercisePane.h"

namespace lumo {

// An exercise page without an editor: stands in for a wizard whose exercise
// editor is not built yet. It holds no rows, so it never changes the document.
class EmptyExercisePane final : public ExercisePane
{
    Q_OBJECT
public:
    explicit EmptyExercisePane(QWidget *parent = nullptr);

    void Read(bool) override {}
    void Save(bool) override {}
    bool DataChanged() const override { return false; }
    void SetDataChanged(bool) override {}

    void MoveFirst() override {}
    void MovePrevious() override {}
    void MoveNext() override {}
    void MoveLast() override {}
    void AddNew() override {}
    void Delete() override {}
};

} // namespace lumo
