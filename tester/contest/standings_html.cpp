// standings.html: one table, its style and script inline, so that the page
// opens from a USB stick. The rows are in the page itself (it reads without
// a script); the script sorts by any column (the total first), shows a
// cell's tests on a click, and takes "#sort=KEY-asc|desc" and "cell=ROW-COLUMN"
// (joined by '&') from the address, so that a link shows a view.
#include <nlohmann/json.hpp>

#include "console/json_text.h"
#include "console/run_json.h"
#include "contest/html_text.h"
#include "contest/standings.h"

namespace contest {
namespace {

const char* CellClass(const Cell& cell, long long max) {
    switch (cell.state) {
        case CellState::NotSubmitted:
            return "none";
        case CellState::Pending:
            return "pending";
        case CellState::CompileError:
            return "ce";
        case CellState::NoLanguage:
            return "nolang";
        default:
            break;
    }
    if (max > 0 && cell.points >= max) return "full";
    return cell.points > 0 ? "partial" : "zero";
}

std::string Quantity(long long value, const char* unit) {
    return value >= 0 ? std::to_string(value) + " " + unit : std::string("?");
}

// One line per test, for the cell's tooltip.
std::string TestLines(const Cell& cell) {
    std::string text = cell.record.submission;
    if (cell.state == CellState::NoLanguage) text += ": нет языка для ." + cell.record.language;
    for (const TestDetail& t : cell.record.tests) {
        text += "\n" + std::to_string(t.number) + ": " + t.message + " · " +
                std::to_string(t.points) + " · " + Quantity(t.wallMs, "ms") + " · " +
                Quantity(t.memoryKb, "KB");
    }
    return text;
}

std::string CellHtml(const Cell& cell, long long max, size_t row, size_t column) {
    std::string shown;
    if (cell.state == CellState::Graded) shown = std::to_string(cell.points);
    if (cell.state == CellState::CompileError) shown = "0";
    if (cell.state == CellState::Pending) shown = "…";
    if (cell.state == CellState::NoLanguage) shown = "нет языка";
    std::string attributes =
        " class=\"" + std::string(CellClass(cell, max)) + "\" data-sort=\"" +
        std::to_string(cell.state == CellState::NotSubmitted ? -1 : cell.points) + "\"";
    if (HasRecord(cell.state))
        attributes += " data-cell=\"" + std::to_string(row) + "-" + std::to_string(column) +
                      "\" title=\"" + HtmlText(TestLines(cell)) + "\"";
    return "<td" + attributes + ">" + shown + "</td>";
}

std::string HeadHtml(const Standings& standings) {
    std::string head = "<tr><th data-key=\"place\">Место</th><th data-key=\"name\">Участник</th>";
    for (size_t k = 0; k < standings.tasks.size(); ++k)
        head += "<th data-key=\"task-" + std::to_string(k) + "\">" +
                HtmlText(standings.tasks[k].name) + "<small>" +
                std::to_string(standings.tasks[k].maxPoints) + "</small></th>";
    return head + "<th data-key=\"total\">Сумма</th></tr>";
}

std::string BodyHtml(const Standings& standings) {
    std::vector<int> places = Places(standings);
    std::string body;
    for (size_t i = 0; i < standings.rows.size(); ++i) {
        const Row& row = standings.rows[i];
        body += "<tr><td class=\"place\" data-sort=\"" + std::to_string(places[i]) + "\">" +
                std::to_string(places[i]) + "</td><td class=\"name\" data-sort=\"" +
                HtmlText(row.participant) + "\">" + HtmlText(row.participant) + "</td>";
        for (size_t k = 0; k < row.cells.size(); ++k)
            body += CellHtml(row.cells[k], standings.tasks[k].maxPoints, i, k);
        body += "<td class=\"total\" data-sort=\"" + std::to_string(row.total) + "\">" +
                std::to_string(row.total) + "</td></tr>\n";
    }
    return body;
}

// Per cell "row-column": the submission and its tests, for the details panel.
std::string DetailsJson(const Standings& standings) {
    nlohmann::json cells = nlohmann::json::object();
    for (size_t i = 0; i < standings.rows.size(); ++i) {
        const Row& row = standings.rows[i];
        for (size_t k = 0; k < row.cells.size(); ++k) {
            const Cell& cell = row.cells[k];
            if (!HasRecord(cell.state)) continue;
            nlohmann::json tests = nlohmann::json::array();
            for (const TestDetail& t : cell.record.tests)
                tests.push_back({t.number, t.message, t.points, t.wallMs, t.cpuMs, t.memoryKb,
                                 t.verdict, t.comment, t.stderrText});
            // The details keep every object's fields sorted by name, as they always have.
            nlohmann::json groups = console::GroupsJson(cell.record.groups);
            cells[std::to_string(i) + "-" + std::to_string(k)] = {{"who", row.participant},
                                                                  {"task", standings.tasks[k].name},
                                                                  {"file", cell.record.submission},
                                                                  {"tests", tests},
                                                                  {"groups", groups}};
        }
    }
    return console::JsonText(cells, console::kScriptJson);
}

constexpr const char* kStyle = R"(
body{font:15px/1.4 system-ui,sans-serif;margin:24px;color:#222}
h1{font-size:22px;margin:0 0 12px}
table{border-collapse:collapse}
th,td{border:1px solid #bbb;padding:4px 10px;text-align:center}
th{background:#eee;cursor:pointer;user-select:none;white-space:nowrap}
th small{display:block;font-weight:normal;color:#777;font-size:11px}
th.asc::after{content:" \25B2"}th.desc::after{content:" \25BC"}
td.name{text-align:left}td.total{font-weight:bold}
td.full{background:#b9e8b0}td.partial{background:#fbe7a1}td.zero{background:#f5b7b1}
td.ce{background:#d7c6ef}td.nolang{background:#c9d6e3;font-size:12px}td.pending{background:repeating-linear-gradient(45deg,#eee,#eee 4px,#ddd 4px,#ddd 8px)}
td[data-cell]{cursor:pointer}td.picked{outline:2px solid #333}
#details{margin-top:16px}#details table td{text-align:left;vertical-align:top}
#details pre{margin:0;max-width:60em;max-height:12em;overflow:auto;white-space:pre-wrap;font-size:12px}
.legend span{display:inline-block;padding:1px 8px;margin-right:6px;border:1px solid #bbb}
)";

constexpr const char* kScript = R"(
(function(){
var table=document.getElementById('standings'),body=table.tBodies[0];
var cells=JSON.parse(document.getElementById('cells').textContent);
function value(row,index){var v=row.cells[index].getAttribute('data-sort');return isNaN(v)?v:Number(v);}
function sortBy(th,dir){
  var index=th.cellIndex,rows=Array.prototype.slice.call(body.rows);
  rows.sort(function(a,b){var x=value(a,index),y=value(b,index);
    var c=x<y?-1:x>y?1:0;if(c===0)c=value(a,1)<value(b,1)?-1:1;return dir==='asc'?c:-c;});
  rows.forEach(function(r){body.appendChild(r);});
  Array.prototype.forEach.call(table.tHead.rows[0].cells,function(h){h.className='';});
  th.className=dir;
}
function natural(key){return key==='name'||key==='place'?'asc':'desc';}
Array.prototype.forEach.call(table.tHead.rows[0].cells,function(th){
  th.addEventListener('click',function(){
    var key=th.getAttribute('data-key');
    var dir=th.className?(th.className==='asc'?'desc':'asc'):natural(key);
    sortBy(th,dir);history.replaceState(null,'','#sort='+key+'-'+dir);
  });
});
function text(s){var d=document.createElement('div');d.textContent=s;return d.innerHTML;}
function show(td){
  var c=cells[td.getAttribute('data-cell')],out=document.getElementById('details');
  var picked=document.querySelector('td.picked');if(picked)picked.classList.remove('picked');
  td.classList.add('picked');
  var h='<h2>'+text(c.who)+' · '+text(c.task)+' · '+text(c.file)+'</h2><table><tr><th>Тест</th>'+
    '<th>Вердикт</th><th>Баллы</th><th>Время, мс</th><th>Процессор, мс</th><th>Память, КБ</th>'+
    '<th>Комментарий проверки</th><th>Поток ошибок</th></tr>';
  c.tests.forEach(function(t){h+='<tr><td>'+t[0]+'</td><td>'+text(t[1])+'</td><td>'+t[2]+
    '</td><td>'+t[3]+'</td><td>'+(t[4]<0?'?':t[4])+'</td><td>'+(t[5]<0?'?':t[5])+'</td><td>'+
    text(t[7])+'</td><td>'+(t[8]?'<pre>'+text(t[8])+'</pre>':'')+'</td></tr>';});
  h+='</table>';
  (c.groups||[]).forEach(function(g){if(!g.reason)return;
    var why={voided:g.test?' из-за теста '+g.test:'',incomplete:': тест '+g.test+' не пройден полностью',
      no_share:': тест '+g.test+' не принёс баллов',
      needs:': группа '+g.needs_group+' не пройдена полностью',
      grader:': оценщик групп дал вердикт '+(g.grader&&g.grader.verdict),
      grader_failed:': Ошибка программы проверки (13), оценщик групп: '+(g.grader&&g.grader.problem)}[g.reason];
    h+='<p class="group">Группа '+g.group+' не засчитана'+text(why===undefined?': '+g.reason:why)+'</p>';});
  out.innerHTML=h;out.hidden=false;
}
body.addEventListener('click',function(e){var td=e.target.closest('td[data-cell]');if(td)show(td);});
var sort=/(?:^#|&)sort=([a-z0-9-]+)-(asc|desc)(?:&|$)/.exec(location.hash),done=false;
if(sort)Array.prototype.forEach.call(table.tHead.rows[0].cells,function(th){
  if(th.getAttribute('data-key')===sort[1]){sortBy(th,sort[2]);done=true;}});
if(!done)table.tHead.rows[0].lastChild.className='desc';
var cell=/(?:^#|&)cell=([0-9]+-[0-9]+)(?:&|$)/.exec(location.hash);
var picked=cell&&document.querySelector('td[data-cell="'+cell[1]+'"]');if(picked)show(picked);
document.body.setAttribute('data-ready','1');
})();
)";

}  // namespace

std::string StandingsHtml(const Standings& standings) {
    return "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
           "<title>Результаты</title><style>" +
           std::string(kStyle) + "</style></head>\n<body>\n<h1>Результаты</h1>\n" +
           "<table id=\"standings\"><thead>" + HeadHtml(standings) + "</thead><tbody>\n" +
           BodyHtml(standings) + "</tbody></table>\n" +
           "<p class=\"legend\"><span style=\"background:#b9e8b0\">все тесты</span>"
           "<span style=\"background:#fbe7a1\">часть</span>"
           "<span style=\"background:#f5b7b1\">0 баллов</span>"
           "<span style=\"background:#d7c6ef\">ошибка компиляции</span>"
           "<span style=\"background:#c9d6e3\">нет языка для расширения</span>"
           "<span>не сдано</span> Щелчок по клетке: тесты, время и память.</p>\n"
           "<div id=\"details\" hidden></div>\n"
           "<script type=\"application/json\" id=\"cells\">" +
           DetailsJson(standings) + "</script>\n<script>" + kScript + "</script>\n</body></html>\n";
}

}  // namespace contest
