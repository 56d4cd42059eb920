String.prototype.fit = function (variable,value) {var parameter = variable.split(',');if(parameter.length===1) {return this.replace(variable,String(value).replace('.',lumo.ms.cDecimal));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}
var exes=new Array();
exes[0] = new function() {
$5a = lumo.getRandomNumber(1,10);
$5b = lumo.getRandomNumber(1,10);
$5c = $5a + $5b;
this.ToHTML = function() {var out="<p>Berechne {$a} + {$b} = <input type='text' class='solfld' maxlength='" + (String(Math.floor($5c)).length+1+0) +"' id='txt5c' size='" + (String(Math.floor($5c)).length+1+0) + "' /><span id='res5c'></span></p>";
out=out.fit("{$a}",$5a).fit("{$b}",$5b);
return out;}
this.Solution=function(){
var r=0;
var n5;
n5=document.getElementById('res5c');
if(document.getElementById('txt5c').value===String($5c)){
n5.className += " exr";
n5.innerHTML = "R";
r=r+100;
}else{
n5.className += " exf";
n5.innerHTML = String($5c).replace('.',lumo.ms.cDecimal);
}

return Math.round(r);}
}
function showExercise(){
exes.shuffle();
document.getElementById('exercise').innerHTML = exes[0].ToHTML();
if (document.getElementById('frmExercise').elements.length > 0) document.getElementById('frmExercise').elements[0].focus();
}
function showSolution(){lumo.setResult(exes[0].Solution());}
