// Must not compile: logic targets have no Qt on their include path.
#include <QString>

int boundaryProbe() { return QString("x").size(); }
