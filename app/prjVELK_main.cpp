/*
 * Passes the command line to prjVELK and returns its exit code.
 */
#include "app/prjVELK.h"

int main(int argc, char** argv) {
    return velk::app::prjVELK(argc, argv);
}
