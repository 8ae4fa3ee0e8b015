// The smallest Qt Widgets window the start-up benchmark compares the desktop program with: one
// label in a window, laid out and shown as Qt does it by default. Qt only, none of Korvix.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Korvix"));
    window.show();
    return QApplication::exec();
}
