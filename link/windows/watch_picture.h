#pragma once
// The picture of the connection prompts: a wrist recorder whose display shows the mark
// the user is waiting for.

#include <QPixmap>
#include <QString>

namespace lt {

QPixmap WatchPicture(const QString& displayText);

}  // namespace lt
