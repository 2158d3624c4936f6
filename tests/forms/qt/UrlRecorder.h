#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop's handler of a URL scheme, and keeps what it was
// handed, so that no browser or mail program starts.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened.append(url.toString(QUrl::FullyEncoded)); }
};
