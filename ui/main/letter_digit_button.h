#pragma once
// The letter-digit keys a to t: flat buttons that show a picture drawn in
// code (a raised pink-red face in a dark frame with the blue capital
// letter) and take no keyboard focus, so typing goes on reaching the main
// window after a click.

#include <QAbstractButton>
#include <QPixmap>

namespace velkor {

// The 31 x 31 picture of a letter-digit key, raised or pushed in.
QPixmap letterDigitPicture(QChar letter, bool pressed);

class LetterDigitButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit LetterDigitButton(QWidget* parent = nullptr);

    // The button's letter, shown as a capital ("a" shows A).
    void setLetter(QChar letter);
    QChar letter() const { return letter_; }
    // A key built from a table takes the row's text as its letter: it shows
    // the letter as a picture and has no caption.
    void setInitialText(const QString& text) { setLetter(text.isEmpty() ? QChar() : text.front()); }

    QSize sizeHint() const override { return {31, 31}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QChar letter_;
    QPixmap raised_;
    QPixmap pressed_;
};

}  // namespace velkor
