String.prototype.fit = function (variable,value) {var parameter = variable.split(',');if(parameter.length===1) {return this.replace(variable,lumo.numStr(value));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}
var exes=new Array();
exes[0] = new function() {this.ToHTML = function() {var out="<p></p>";return out;}
this.Solution=function(){var r=0;var n0;return Math.round(r);}
}
function showExercise(){
exes.shuffle();
document.getElementById('exercise').innerHTML = exes[0].ToHTML();
}
function showSolution(){lumo.setResult(exes[0].Solution());}
