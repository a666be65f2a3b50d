' Sequence, Create Script: CREATE SEQUENCE <name> and a line for each of its
' settings that is set.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = OraHeader("CREATE SEQUENCE", Obj.Name, Options) & "CREATE SEQUENCE " & OraName(Obj, Options, Context)
    Text = OraClause(Text, OraValueClause(Obj, "Increment By", "INCREMENT BY"))
    Text = OraClause(Text, OraValueClause(Obj, "Start With", "START WITH"))
    Text = OraClause(Text, OraValueClause(Obj, "Max Value", "MAXVALUE"))
    Text = OraClause(Text, OraValueClause(Obj, "Min Value", "MINVALUE"))
    Text = OraClause(Text, OraFlag(Obj, "Cycle Flag", "CYCLE", "NOCYCLE"))
    If GlobalNamespacePropText(Obj, "Cache Size") = "0" Then
        Text = OraClause(Text, "NOCACHE")
    Else
        Text = OraClause(Text, OraValueClause(Obj, "Cache Size", "CACHE"))
    End If
    Text = OraClause(Text, OraFlag(Obj, "Order Flag", "ORDER", "NOORDER"))
    Document.Write Text & Delim(Options) & vbCrLf
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' Text and one more clause on a line of its own after a tab; an empty clause
' adds nothing.
Function OraClause(Text, Clause)
    OraClause = Text
    If Clause <> "" Then OraClause = Text & vbCrLf & vbTab & Clause
End Function

' "<Keyword> <value>" when the object sets the property; "" otherwise.
Function OraValueClause(Obj, PropName, Keyword)
    OraValueClause = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then OraValueClause = Keyword & " " & Obj.Property(PropName).AsString
End Function

' The word for a Boolean property: TrueWord or FalseWord, "" when unset.
Function OraFlag(Obj, PropName, TrueWord, FalseWord)
    OraFlag = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    If Obj.Property(PropName).AsBoolean Then
        OraFlag = TrueWord
    Else
        OraFlag = FalseWord
    End If
End Function
