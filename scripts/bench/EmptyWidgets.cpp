// An empty Qt Widgets program: one bare window that quits once it is first
// painted, the same way Tarnwick does under TARNWICK_QUIT_AFTER_SHOW.
#include <QApplication>
#include <QEvent>
#include <QWidget>

class QuitOnFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    QuitOnFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
