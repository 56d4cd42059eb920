'use strict';
// Tables of cases shared by the framework tests and the tests of exported pages.

// Groups that end in 1: "eins" alone and at the end, "ein" before "tausend" and "hundert", and "eine" before
// the feminine Million, Milliarde and Billion, whether the group is 1 (eine Million) or 101 (einhunderteine Millionen).
const GROUPS_ENDING_IN_ONE = [
  [1, 'eins'], [101, 'einhunderteins'], [1001, 'eintausendeins'], [21, 'einundzwanzig'],
  [1000, 'eintausend'], [21000, 'einundzwanzigtausend'], [101000, 'einhunderteintausend'], [201000, 'zweihunderteintausend'],
  [1000000, 'eine Million'], [101000000, 'einhunderteine Millionen'], [201000000, 'zweihunderteine Millionen'],
  [901000000, 'neunhunderteine Millionen'], [21000000, 'einundzwanzig Millionen'], [111000000, 'einhundertelf Millionen'],
  [191000000, 'einhunderteinundneunzig Millionen'], [1000000000, 'eine Milliarde'], [101000000000, 'einhunderteine Milliarden'],
  [1001000000, 'eine Milliarde eine Million'], [1101000000, 'eine Milliarde einhunderteine Millionen'],
  [101101101101, 'einhunderteine Milliarden einhunderteine Millionen einhunderteintausendeinhunderteins'],
  [1000000000000, 'eine Billion'], [101000000000000, 'einhunderteine Billionen'],
  [1001001001001, 'eine Billion eine Milliarde eine Million eintausendeins'], [-101000000, 'minus einhunderteine Millionen'],
];

// What the learner types must be the expected value rounded to the field's decimals, not merely round to it.
const EXACT_DECIMALS = [
  // expected, decimals, typed answers that are right, typed answers that are wrong
  [1.8, 1, ['1,8', '1.8', '1,80', ' 1,800 ', '+1,8'], ['1,76', '1,84', '1,75', '1,85', '2', '1,81', '1,8000001', '18']],
  [1.76, 1, ['1,8', '1,80'], ['1,76', '1,7', '1,760']],
  [18.44, 1, ['18,4', '18,40'], ['18,44', '18,5', '18,35']],
  [18.45, 1, ['18,5'], ['18,45', '18,4']],
  [2.5, 2, ['2,5', '2,50', '2,500', '2.5'], ['2,505', '2,495', '2,49']],
  [1.005, 2, ['1,01'], ['1,005', '1,00', '1']],
  [12, 3, ['12', '12,', '12,0', '12,000', '12.000000'], ['12,0004', '11,9996', '12,001']],
  [-3.25, 1, ['-3,3', '\u22123,3', '- 3,30'], ['-3,25', '3,3', '-3,2']],
  [0.1 + 0.2, 2, ['0,3', ',30', '0.30'], ['0,30000000000000004', '0,31']],
  [1234.5678, 2, ['1234,57', '1 234,57', '1.234,57', '1\u202f234,57', '1,234.57'], ['1234,5678', '1234,568', '1.234,573', '12.34,57', '1 234.567,5']],
  // One mark before exactly three digits: the page's decimal mark, or a thousands separator unless the field asks
  // for three decimals or more.
  [1234, 2, ['1.234', '1.234,00'], ['1,234']],
  [1.234, 3, ['1.234', '1,234'], ['1234']],
  [-1.5, 1, ['\u20131,5', '\u20101,5', '\u22121,5', '-1,5'], ['1,5', '\u2014 1,5']],
];

// Typed answers per kind of field and page language, as a teacher marks them: [code of the expected value,
// decimals, [typed, right?], the right answer the page shows]. Whole-number fields read the typed text as a
// number; number-word fields compare words without regard to case, blanks and hyphens.
const ANSWERS = {
  de: [
    ['1.13 * 100', 0, [['113', true], ['113,0', true], ['113.00', true], ['112,99999999999999', false], ['112', false], ['113,5', false]], '113'],
    ['7.5', 0, [['8', true], ['7,5', false], ['7', false]], '8'],
    ['10450', 0, [['10450', true], ['10.450', true], ['10 450', true], [' 10450', true], ['10\u202f450', true],
      ['10,450', false], ['1.0450', false], ['104 50', false]], '10.450'],
    ['7', 0, [['+7', true], ['07', true], ['7', true], ['17', false]], '7'],
    ['-80', 0, [['\u221280', true], ['-80', true], ['- 80', true], ['\u201380', true], ['\u2010 80', true], ['80', false]], '-80'],
    ['-1234.5678', 2, [['-1.234,57', true], ['\u2013 1 234,57', true], ['-1234,57', true], ['-1.234,567', false], ['1.234,57', false]], '-1234,57'],
    ['-12345.678', 1, [['-12.345,7', true], ['\u221212 345,7', true], ['-12345,68', false]], '-12.345,7'],
    ['1656427', 0, [['1.656.427', true], ['1 656 427', true], ['1656427', true], ['1.656427', false]], '1.656.427'],
    ['23 / 80 * 100', 1, [['28,8', true], ['28,75', false], ['28,7', false]], '28,8'],
    ['1.5 * 0.15', 2, [['0,23', true], ['0.23', true], ['0,22', false]], '0,23'],
    ['Zahlwort(907)', 0, [['neunhundertsieben', true], ['Neunhundertsieben', true], ['neunhundertsieben ', true],
      ['neunhundert sieben', true], ['neunhundertacht', false], ['907', false]], 'neunhundertsieben'],
    ['Zahlwort(113)', 0, [['hundertdreizehn', true], ['einhundertdreizehn', true], ['Ein Hundert Dreizehn', true],
      ['dreizehn', false]], 'einhundertdreizehn'],
    ['Zahlwort(201000)', 0, [['zweihunderteintausend', true], ['zweihunderttausend', false]], 'zweihunderteintausend'],
  ],
  en: [
    ['10450', 0, [['10,450', true], ['10 450', true], ['10450', true], ['10,45', false]], '10,450'],
    ['2.5', 0, [['3', true], ['2', false]], '3'],
    ['23 / 80 * 100', 1, [['28.8', true], ['28.7', false]], '28.8'],
    ['1234.5678', 2, [['1,234.57', true], ['1 234.57', true], ['1234.57', true], ['1,234.573', false]], '1234.57'],
    ['-1656427', 0, [['-1,656,427', true], ['\u22121656427', true], ['-1.656,427', false]], '-1,656,427'],
    ['Zahlwort(82)', 0, [['eighty-two', true], ['eighty two', true], ['Eighty-Two', true], ['zweiundachtzig', false],
      ['eighty-three', false]], 'eighty-two'],
    ['Zahlwort(113)', 0, [['one hundred thirteen', true], ['one hundred and thirteen', true], ['one hundred three', false]],
      'one hundred thirteen'],
  ],
  fr: [
    ['10450', 0, [['10 450', true], ['10\u202f450', true], ['10.450', true], ['10,450', false]], '10\u202f450'],
    ['23 / 80 * 100', 1, [['28,8', true], ['28,7', false]], '28,8'],
    ['1234.5678', 2, [['1\u202f234,57', true], ['1 234,57', true], ['1234,57', true], ['1 234,573', false]], '1234,57'],
    ['12345.678', 2, [['12 345,68', true], ['12\u202f345,68', true], ['12.345,68', true]], '12\u202f345,68'],
    ['Zahlwort(82)', 0, [['quatre-vingt-deux', true], ['quatre vingt deux', true], ['Quatre-Vingt-Deux ', true],
      ['quatre-vingt-trois', false]], 'quatre-vingt-deux'],
    ['Zahlwort(71)', 0, [['soixante et onze', true], ['soixante-et-onze', true], ['soixante-onze', false]], 'soixante et onze'],
  ],
};

// Number words of the plugins' languages beside German.
const WORDS = {
  en: [[0, 'zero'], [13, 'thirteen'], [21, 'twenty-one'], [82, 'eighty-two'], [100, 'one hundred'], [113, 'one hundred thirteen'],
    [1000, 'one thousand'], [2021, 'two thousand twenty-one'], [1000001, 'one million one'], [-40, 'minus forty'],
    [999999999999, 'nine hundred ninety-nine billion nine hundred ninety-nine million nine hundred ninety-nine thousand nine hundred ninety-nine']],
  fr: [[0, 'zéro'], [17, 'dix-sept'], [21, 'vingt et un'], [71, 'soixante et onze'], [77, 'soixante-dix-sept'], [80, 'quatre-vingts'],
    [81, 'quatre-vingt-un'], [91, 'quatre-vingt-onze'], [100, 'cent'], [200, 'deux cents'], [201, 'deux cent un'], [1000, 'mille'],
    [80000, 'quatre-vingt mille'], [200000, 'deux cent mille'], [1000000, 'un million'], [200000000, 'deux cents millions'],
    [2000000000, 'deux milliards'], [-5, 'moins cinq']],
  es: [[0, 'cero'], [16, 'dieciséis'], [21, 'veintiuno'], [22, 'veintidós'], [31, 'treinta y uno'], [100, 'cien'], [101, 'ciento uno'],
    [500, 'quinientos'], [1000, 'mil'], [21000, 'veintiún mil'], [31000, 'treinta y un mil'], [1000000, 'un millón'],
    [2000000, 'dos millones'], [1000000000, 'mil millones'], [1000000000000, 'un billón'], [-7, 'menos siete']],
  it: [[0, 'zero'], [17, 'diciassette'], [21, 'ventuno'], [23, 'ventitré'], [28, 'ventotto'], [100, 'cento'], [103, 'centotré'],
    [180, 'centottanta'], [1000, 'mille'], [2000, 'duemila'], [3003, 'tremilatré'], [1000000, 'un milione'], [2000000, 'due milioni'],
    [-3, 'meno tre']],
};

module.exports = { GROUPS_ENDING_IN_ONE, EXACT_DECIMALS, ANSWERS, WORDS };

// A maths teacher's exercise as used in class: money, percentages, rounding, a table, number words.
const REALISTIC_CALC = [
  { text: 'Ein Heft kostet {$p,2} €. Wie viel kosten {$n} Hefte?\r\nAntwort: {?s,2} €',
    code: ['$p = Zufall(0.5,3.5)', '$n = Zufall(2,9)', '$s = $p * $n'] },
  { text: 'Eine Jacke kostet {$p} €. Im Schlussverkauf gibt es {$r} % Rabatt.\r\nRabatt: {?d,2} €\r\nNeuer Preis: {?q,2} €',
    code: ['$p = ZufallAus(49,59,79,99)', '$r = ZufallAus(10,15,20,25)', '$d = $p * $r / 100', '$q = $p - $d'] },
  { text: 'Einkauf:\r\n||Ware | Menge | Preis|\r\n|Äpfel | {$a} kg | {?pa,2} €|\r\n|Birnen | {$b} kg | {?pb,2} €||\r\nDas Kilo Äpfel kostet {$ka,2} €, das Kilo Birnen {$kb,2} €.',
    code: ['$a = Zufall(1,5)', '$b = Zufall(1,5)', '$ka = 2.49', '$kb = 2.99', '$pa = $a * $ka', '$pb = $b * $kb'] },
  { text: 'Runde {$x,3} auf eine Stelle nach dem Komma: {?r,1}\r\n\r\nSchreibe die Zahl {$z} in Worten: {?w}',
    code: ['$x = Zufall(1,99.999)', '$r = $x', '$z = Zufall(100,999)', '$w = Zahlwort( $z )'] },
];
const REALISTIC_QUIZ = [
  { text: 'Welche Zahlen sind durch 3 teilbar?', responses: ['12', '14', '21', '25', '27'], right: [0, 2, 4] },
  { text: 'Wie viel sind 25 % von 80?', responses: ['20', '25', '32', '40'], right: [0] },
  { text: 'Welche Brüche sind gleich groß wie ein Halb?', responses: ['2/4', '3/5', '4/8', '5/12'], right: [0, 2] },
  { text: 'Welcher Körper hat 6 Flächen?', responses: ['Würfel', 'Kugel', 'Quader', 'Zylinder'], right: [0, 2] },
  { text: 'Was ist 0,5 · 0,5?', responses: ['0,25', '2,5', '0,025', '1'], right: [0] },
];

module.exports.REALISTIC_CALC = REALISTIC_CALC;
module.exports.REALISTIC_QUIZ = REALISTIC_QUIZ;
