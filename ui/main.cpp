#include "Main.h"
#include "TApplication.h"

// "tesserine FILE..." opens the files given, as File > Open does, once the
// window is up, so that an error box has a window to stand in front of.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TForm2 form2;
    form2.showMaximized();
    form2.OpenFiles(QCoreApplication::arguments().mid(1));
    return application.exec();
}
