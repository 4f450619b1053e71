/*
 * Passes the arguments after the program name to RunApplication, whose result becomes the exit
 * code.
 */
#include "app/Application.h"

int main(int argc, char** argv) {
    return app::RunApplication(std::vector<std::string>(argv + 1, argv + argc));
}
