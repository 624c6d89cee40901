/*
 * Keeps copied pay-table entries at exactly maxLength symbols: {7, 7} is copied as {7, 7, -1, -1,
 * -1}, while moving an entry leaves its length alone.
 */
#include "slot/PayLine.h"

PayLine::PayLine(const PayLine& other)
    : line(other.line), pay(other.pay), weight(other.weight), payMult(other.payMult), LineEvent(other.LineEvent) {
  Normalise();
}

PayLine& PayLine::operator=(const PayLine& other) {
  if (this != &other) {
    line = other.line;
    pay = other.pay;
    weight = other.weight;
    payMult = other.payMult;
    LineEvent = other.LineEvent;
    Normalise();
  }
  return *this;
}

void PayLine::Normalise() { line.resize(maxLength, ANY_SYMBOL); }
