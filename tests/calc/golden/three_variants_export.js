String.prototype.fit = function (variable,value) {var parameter = variable.split(',');if(parameter.length===1) {return this.replace(variable,lumo.numStr(value));} else {parameter[1] = parameter[1].substring(0,parameter[1].length-1);return this.replace(variable,lumo.toFixedStr(value,parameter[1]));}}
var exes=new Array();
exes[0] = new function() {$0a = lumo.getRandomNumber(1,5);this.ToHTML = function() {var out="<p>Null: {$a} = <input type='text' class='solfld' id='txt0a' size='" + lumo.fieldSize($0a,0) + "' inputmode='text' /><span id='res0a'></span></p>";out=out.fit("{$a}",$0a);return out;}
this.Solution=function(){var r=0;var n0;n0=document.getElementById('res0a');if(lumo.compareWhole($0a,document.getElementById('txt0a').value)){n0.className += " exr";n0.innerHTML = "R";r=r+100;}else{n0.className += " exf";n0.innerHTML = lumo.wholeStr($0a);}
return Math.round(r);}
}
exes[1] = new function() {$2a = lumo.getRandomNumber(1,2);this.ToHTML = function() {var out="<p>Zwei: {$a} = <input type='text' class='solfld' id='txt2a' size='" + lumo.fieldSize($2a,0) + "' inputmode='text' /><span id='res2a'></span></p>";out=out.fit("{$a}",$2a);return out;}
this.Solution=function(){var r=0;var n2;n2=document.getElementById('res2a');if(lumo.compareWhole($2a,document.getElementById('txt2a').value)){n2.className += " exr";n2.innerHTML = "R";r=r+100;}else{n2.className += " exf";n2.innerHTML = lumo.wholeStr($2a);}
return Math.round(r);}
}
exes[2] = new function() {$3a = lumo.getRandomNumber(1,3);this.ToHTML = function() {var out="<p>Drei: {$a} = <input type='text' class='solfld' id='txt3a' size='" + lumo.fieldSize($3a,0) + "' inputmode='text' /><span id='res3a'></span></p>";out=out.fit("{$a}",$3a);return out;}
this.Solution=function(){var r=0;var n3;n3=document.getElementById('res3a');if(lumo.compareWhole($3a,document.getElementById('txt3a').value)){n3.className += " exr";n3.innerHTML = "R";r=r+100;}else{n3.className += " exf";n3.innerHTML = lumo.wholeStr($3a);}
return Math.round(r);}
}
function showExercise(){
exes.shuffle();
document.getElementById('exercise').innerHTML = exes[0].ToHTML();
}
function showSolution(){lumo.setResult(exes[0].Solution());}
