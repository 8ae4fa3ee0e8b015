// Not a test: renders the picture of the start-up window, the style's computer icon at 64 x 64,
// as the program drew it at run time before the picture was built in, and writes it as a PNG
// (scripts/splash-picture.sh). Run once to make src/ui/resources/splash.png again.
#include <QApplication>
#include <QPixmap>
#include <QStyle>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: ui_splash_picture FILE.png\n", stderr);
        return 64;
    }
    const QPixmap picture = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "ui_splash_picture: %s not written\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d x %d\n", argv[1], picture.width(), picture.height());
    return 0;
}
