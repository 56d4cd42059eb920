// bin/lumocheck: the process the variant check runs the author's script in
// (cCheckService); LumoCalc and lumo start it, nobody else.
#include "cCheckService.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return cCheckService::Serve();
}
