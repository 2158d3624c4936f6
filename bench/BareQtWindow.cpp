// The yardstick for Halvex's start-up on Linux: a bare Qt window with the
// same four controls, built by the same build.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.setFixedSize(271, 69);
    (new QLineEdit(&window))->setGeometry(8, 8, 169, 21);
    (new QPushButton("Convert", &window))->setGeometry(184, 8, 81, 25);
    (new QPushButton("Copy To Clipboard", &window))->setGeometry(8, 40, 169, 25);
    (new QPushButton("About", &window))->setGeometry(184, 40, 81, 25);
    window.show();
    return app.exec();
}
