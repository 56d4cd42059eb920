#pragma once

#include <QLabel>
#include <QSize>

namespace lumo {

// A small picture of the chosen image beside its path, so that the author
// sees which picture a question uses. A path that names no readable picture
// leaves the thumbnail empty; that is no error. Clicking it asks for another
// picture, like the button beside it; while pressed it shows a border.
class PictureThumbnail : public QLabel
{
    Q_OBJECT
public:
    explicit PictureThumbnail(QWidget *parent = nullptr);

    // Shows the picture of a file, or nothing.
    void ShowFile(const QString &path);
    bool HasPicture() const { return m_hasPicture; }
    // The file shown, empty when none.
    const QString &File() const { return m_file; }

    static QSize BoxSize() { return {72, 54}; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setPressed(bool pressed);
    void render();

    QString m_file;
    bool m_hasPicture = false;
    bool m_pressed = false;
};

} // namespace lumo
