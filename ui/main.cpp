#include "Main.h"
#include "TApplication.h"

int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    TForm2 Form2;
    Form2.showMaximized();
    return Application.exec();
}
