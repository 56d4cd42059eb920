String.prototype.fit = function (variable,value) {var parameter = variable.split(',');if(parameter.length===1) {return this.replace(variable,lumo.numStr(value));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}
var exes=new Array();
exes[0] = new function() {
$2a = lumo.getRandomNumber(1,2);
this.ToHTML = function() {var out="<p>Zwei: {$a} = <input type='text' class='solfld' id='txt2a' size='" + lumo.fieldSize($2a,0) + "' inputmode='text' /><span id='res2a'></span></p>";
out=out.fit("{$a}",$2a);
return out;}
this.Solution=function(){
var r=0;
var n2;
n2=document.getElementById('res2a');
if(lumo.compareWhole($2a,document.getElementById('txt2a').value)){
n2.className += " exr";
n2.innerHTML = "R";
r=r+100;
}else{
n2.className += " exf";
n2.innerHTML = lumo.wholeStr($2a);
}

return Math.round(r);}
}
function showExercise(){
exes.shuffle();
document.getElementById('exercise').innerHTML = exes[0].ToHTML();
}
function showSolution(){lumo.setResult(exes[0].Solution());}
