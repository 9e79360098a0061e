#include <QApplication>
#include <QMainWindow>
#include <clocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QApplication applies the user's locale; numbers in the files we write need a point.
    std::setlocale(LC_NUMERIC, "C");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Frameloom"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
