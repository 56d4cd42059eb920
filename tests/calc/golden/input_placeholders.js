String.prototype.fit = function (variable,value) {var parameter = variable.split(',');if(parameter.length===1) {return this.replace(variable,lumo.numStr(value));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}
var exes=new Array();
exes[0] = new function() {
$5a = 1;
$5b = 2;
$5c = 3;
$5d = 4;
$5e = 5;
$5f = 6;
$5g = 7;
$5h = 8;
$5i = 9;
$5j = 10;
$5 k = 11;
$5$l = 12;
this.ToHTML = function() {var out="<p><input type='text' class='solfld' id='txt5a' size='" + lumo.fieldSize($5a,0) + "' inputmode='text' /><span id='res5a'></span> <input type='text' class='solfld' id='txt5b' size='" + lumo.fieldSize($5b,2) + "' inputmode='text' /><span id='res5b'></span> <input type='text' class='solfld' id='txt5c' size='" + lumo.fieldSize($5c,1) + "' inputmode='text' /><span id='res5c'></span> <input type='text' class='solfld' id='txt5d' size='4' inputmode='text' /><span id='res5d'></span> <input type='text' class='solfld' id='txt5e' size='6' inputmode='text' /><span id='res5e'></span> <input type='text' class='solfld' id='txt5f' size='" + lumo.fieldSize($5f,0) + "' inputmode='text' /><span id='res5f'></span> <input type='text' class='solfld' id='txt5g' size='5' inputmode='text' /><span id='res5g'></span> <input type='text' class='solfld' id='txt5h' size='3' inputmode='text' /><span id='res5h'></span> <input type='text' class='solfld' id='txt5i' size='" + lumo.fieldSize($5i,2) + "' inputmode='text' /><span id='res5i'></span> <input type='text' class='solfld' id='txt5j' size='" + lumo.fieldSize($5j,4) + "' inputmode='text' /><span id='res5j'></span> <input type='text' class='solfld' id='txt5 k' size='" + lumo.fieldSize($5 k,0) + "' inputmode='text' /><span id='res5 k'></span> <input type='text' class='solfld' id='txt5$l' size='" + lumo.fieldSize($5$l,0) + "' inputmode='text' /><span id='res5$l'></span> <input type='text' class='solfld' id='txt5a' size='" + lumo.fieldSize($5a,0) + "' inputmode='text' /><span id='res5a'></span></p>";
out=out;
return out;}
this.Solution=function(){
var r=0;
var n5;
n5=document.getElementById('res5a');
if(lumo.compareWhole($5a,document.getElementById('txt5a').value)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.wholeStr($5a);
}
n5=document.getElementById('res5b');
if(lumo.compare($5b,document.getElementById('txt5b').value,2)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.toFixedStr($5b,2);
}
n5=document.getElementById('res5c');
if(lumo.compare($5c,document.getElementById('txt5c').value,1)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.toFixedStr($5c,-1);
}
n5=document.getElementById('res5d');
if(lumo.compareWhole($5d,document.getElementById('txt5d').value)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.wholeStr($5d);
}
n5=document.getElementById('res5e');
if(lumo.compare($5e,document.getElementById('txt5e').value,2)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.toFixedStr($5e,2);
}
n5=document.getElementById('res5f');
if(lumo.compareWhole($5f,document.getElementById('txt5f').value)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.wholeStr($5f);
}
n5=document.getElementById('res5g');
if(lumo.compareWhole($5g,document.getElementById('txt5g').value)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.wholeStr($5g);
}
n5=document.getElementById('res5h');
if(lumo.compare($5h,document.getElementById('txt5h').value,2)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.toFixedStr($5h,-2);
}
n5=document.getElementById('res5i');
if(lumo.compare($5i,document.getElementById('txt5i').value,2)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.toFixedStr($5i,2);
}
n5=document.getElementById('res5j');
if(lumo.compare($5j,document.getElementById('txt5j').value,4)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.toFixedStr($5j,4);
}
n5=document.getElementById('res5 k');
if(lumo.compareWhole($5 k,document.getElementById('txt5 k').value)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.wholeStr($5 k);
}
n5=document.getElementById('res5$l');
if(lumo.compareWhole($5$l,document.getElementById('txt5$l').value)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+8.333;
}else{
n5.className += " exf";
n5.innerHTML = lumo.wholeStr($5$l);
}

return Math.round(r);}
}
function showExercise(){
exes.shuffle();
document.getElementById('exercise').innerHTML = exes[0].ToHTML();
}
function showSolution(){lumo.setResult(exes[0].Solution());}
