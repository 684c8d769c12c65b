/*
 * Puts text on the clipboard unchanged, and turns clipboard text into a paste command that the
 * caller has yet to run.
 */
#include "ui/main/clipboard_transfer.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/common/decimal_separator.h"

namespace velkor {

void putOnClipboard(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

Command pasteFromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    return commands::paste(ungroupedNumber(text).toStdString());
}

}  // namespace velkor
