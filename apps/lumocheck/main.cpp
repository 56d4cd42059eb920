// bin/lumocheck: the process the variant check runs the author's script in
// (CheckService); LumoCalc and lumo start it, nobody else.
#include "calc/CheckService.h"

#include <QCoreApplication>

using namespace lumo;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return CheckService::Serve();
}
