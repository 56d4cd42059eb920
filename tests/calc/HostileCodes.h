#pragma once

// Variants written to hurt whoever runs them: deep values whose text
// overflows the stack, a toString that never returns, a value of megabytes,
// one built-in call that runs for minutes, a function that calls itself
// without end, a script that eats memory. lumo
// check and the window's status line must end each with a German sentence
// within the check's limits.

#include <QString>

namespace lumo {

namespace HostileCodes {

struct Case
{
    const char *what; // a test name
    const char16_t *code;
    // What lumo check prints for the variant, after "Variante 1: ".
    const char16_t *verdict;
};

inline const Case Cases[] = {
    {"NestedArrays", u"$a = []\r\nfor (var i = 0; i < 200000; i++) { $a = [ $a ] }",
     u"Die Prüfung wurde abgebrochen: Das Script hat den Prüfprozess zum Absturz gebracht."},
    {"NestedProxies", u"$a = {}\r\nfor (var i = 0; i < 100000; i++) { $a = new Proxy( $a , {}) }",
     u"Die Prüfung wurde abgebrochen: Das Script hat den Prüfprozess zum Absturz gebracht."},
    // The worker's own interrupt stops it, with the check's ordinary message.
    {"EndlessToString", u"$a = { toString: function () { while (true) {} } }",
     u"Das Script läuft länger als 2 s (Endlosschleife?)."},
    // The numbers are drawn well within the time limit also on a busy
    // machine, so the limit runs out in the sort, one built-in call the
    // interrupt cannot stop.
    {"SortingAMillion",
     u"$b = []\r\nfor (var i = 0; i < 1000000; i++) { $b .push(Math.random()) }\r\n$c = $b .sort()\r\n$a = 1",
     u"Die Prüfung wurde abgebrochen: Zeitlimit von 2 Sekunden überschritten."},
    // The engine's stack fills up; the check names the line that calls
    // itself.
    {"RunawayRecursion", u"function f(n) { return f(n + 1) + 1 }\r\n$a = f(1)",
     u"Zeile 1: Die Berechnung ruft sich ohne Ende selbst auf."},
    {"MemoryHog", u"$b = []\r\nwhile (true) { $b .push( 'x'.repeat(1000000) + Math.random() ) }\r\n$a = 1",
     u"Die Prüfung wurde abgebrochen: Speicherlimit von 512 MB überschritten."},
};

// A value of two megabytes: nothing wrong with it, only long.
inline const char16_t LongValue[] = u"$a = 'x'.repeat(2000000)";

}

} // namespace lumo
