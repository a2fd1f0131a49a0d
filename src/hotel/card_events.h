#pragma once

#include <QObject>
#include <QString>

// What the one-card windows tell each other: an account was saved (issued, changed, topped up),
// so the manager reads its list again and stands on that card.
class CardEvents : public QObject {
    Q_OBJECT
public:
    static CardEvents &instance();

signals:
    void accountSaved(const QString &hybh);
};
