String.prototype.fit = function (variable,value) {var parameter = variable.split(',');if(parameter.length===1) {return this.replace(variable,lumo.numStr(value));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}
var exes=new Array();
exes[0] = new function() {
$7a = 1;
$7b = 2;
$7c = 3;
$7d = 4;
$7e = 5;
$7f = 6;
$7g = 7;
$7abcdefghijklmnop = 8;
$7code = $7a + $7b;
this.ToHTML = function() {var out="<p>{$a} {$a} {$b,2} {$b} {$c, 2} {$d ,2} {$e,} {$f,- 3} {$g,1,x} {$abcdefghijklmnop,2}</p>";
out=out.fit("{$a}",$7a).fit("{$a}",$7a).fit("{$b,2}",$7b).fit("{$b}",$7b).fit("{$c, 2}",$7c).fit("{$d ,2}",$7d).fit("{$e,}",$7e).fit("{$f,- 3}",$7f).fit("{$g,1,x}",$7g).fit("{$abcdefghijklmnop,2}",$7abcdefghijklmnop);
return out;}
this.Solution=function(){
var r=0;
var n7;
return Math.round(r);}
}
function showExercise(){
exes.shuffle();
document.getElementById('exercise').innerHTML = exes[0].ToHTML();
}
function showSolution(){lumo.setResult(exes[0].Solution());}
