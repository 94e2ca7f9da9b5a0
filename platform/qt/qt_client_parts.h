#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace vnk::qt {

// One line of text drawn in the client area: its box there and its text.
struct TextLine {
    QRect box;
    QString text;
};

// What a screen reader is told of a picture in the client area: an image
// with a name and a description. It paints nothing and takes no input; the
// client area shows the picture.
class ClientPicture : public QWidget {
public:
    explicit ClientPicture(QWidget* parent);
    void describe(const QRect& area, const QString& name, const QString& description);
};

// The lines drawn in the client area as a list a reader walks one line at a
// time: a tab stop whose arrow keys move a focus frame from line to line.
// When lines change, a reader hears which, and the focus goes to the first
// of them, so the change a command made is said once the command is over.
class ClientLines : public QWidget {
public:
    ClientLines(const QString& name, QWidget* parent);
    ~ClientLines() override;

    // The lines now drawn, in drawing order.
    void setLines(const std::vector<TextLine>& lines);
    const std::vector<TextLine>& lines() const { return lines_; }
    int current() const { return current_; }

    // Set by the accessible interface when a reader first asks for it; till
    // then nobody listens and nothing is announced.
    void setListened() { listened_ = true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void moveTo(int line);
    void announceFocus();

    std::vector<TextLine> lines_;  // boxes in the client area's coordinates
    int current_ = 0;
    bool listened_ = false;
};

}  // namespace vnk::qt
