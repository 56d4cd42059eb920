String.prototype.fit = function (variable,value) {var parameter = variable.split(',');if(parameter.length===1) {return this.replace(variable,lumo.numStr(value));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}
var exes=new Array();
exes[0] = new function() {$5a = lumo.getRandomNumber(1,10);$5b = lumo.getRandomNumber(1,10);$5c = $5a + $5b;this.ToHTML = function() {var out="<p>Berechne {$a} + {$b} = <input type='text' class='solfld' id='txt5c' size='" + lumo.fieldSize($5c,0) + "' inputmode='text' /><span id='res5c'></span></p>";out=out.fit("{$a}",$5a).fit("{$b}",$5b);return out;}
this.Solution=function(){var r=0;var n5;n5=document.getElementById('res5c');if(lumo.compareWhole($5c,document.getElementById('txt5c').value)){n5.className += " exr";n5.innerHTML = "R";r=r+100;}else{n5.className += " exf";n5.innerHTML = lumo.wholeStr($5c);}
return Math.round(r);}
}
function showExercise(){
exes.shuffle();
document.getElementById('exercise').innerHTML = exes[0].ToHTML();
}
function showSolution(){lumo.setResult(exes[0].Solution());}
