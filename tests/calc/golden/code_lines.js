String.prototype.fit = function (variable,value) {var parameter = variable.split(',');if(parameter.length===1) {return this.replace(variable,lumo.numStr(value));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}
var exes=new Array();
exes[0] = new function() {
$12x=lumo.getRandomArray(2,4,6);
$12xy = Math.pow($12x , 2);

if ($12xy > 10) {
$12xy = $12xy - lumo.getRest($12x , 3);
} else {
$12xy = Math.sqrt( $12xy ) + Math.abs(-1) + Math.cos(0) + Math.sin(0) + Math.tan(0);
}
// Kommentar;
$12z = Math.ceil(1.2) + Math.floor(1.8) + Math.round(1.5) + Math.log(1) + MeinMath.log(2);
$12w = lumo.numToWord( $12x ) // Zahlwort;
$12v = 'http://x';


this.ToHTML = function() {var out="<p>{$x} {$xy}</p>";
out=out.fit("{$x}",$12x).fit("{$xy}",$12xy);
return out;}
this.Solution=function(){
var r=0;
var n12;
return Math.round(r);}
}
function showExercise(){
exes.shuffle();
document.getElementById('exercise').innerHTML = exes[0].ToHTML();
}
function showSolution(){lumo.setResult(exes[0].Solution());}
