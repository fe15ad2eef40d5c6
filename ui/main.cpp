#include "Main.h"
#include "TApplication.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TForm2 form2;
    form2.showMaximized();
    return application.exec();
}
