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
  [1234.5678, 2, ['1234,57'], ['1234,5678', '1234,568', '1 234,57', '1.234,57']],
];

module.exports = { GROUPS_ENDING_IN_ONE, EXACT_DECIMALS };
